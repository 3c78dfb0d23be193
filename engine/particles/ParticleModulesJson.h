#pragma once
// Reading the particle modules from a scene or template entry. Each module is
// an object whose members are named as the fields of its struct
// (ParticleModules.h); values are numbers, bools, MinMaxCurves, gradients and
// colours as their own types read them. Enumerations are names:
//   simulationSpace "local" | "world";  shape type "point" | "cone" | "circle".
//   "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": [5, 10], "cycles": 1,
//                                                "interval": 0.1, "probability": 1}]}
// Unknown members and bad values are reported and keep their defaults.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/particles/ParticleModules.h"

namespace eng {

struct DataErrors;

void readMainModule(const nlohmann::json& v, MainModule& m, const std::string& where, DataErrors& e);
void readEmissionModule(const nlohmann::json& v, EmissionModule& m, const std::string& where, DataErrors& e);
void readShapeModule(const nlohmann::json& v, ShapeModule& m, const std::string& where, DataErrors& e);
void readSizeModule(const nlohmann::json& v, SizeOverLifetimeModule& m, const std::string& where, DataErrors& e);
void readColorModule(const nlohmann::json& v, ColorOverLifetimeModule& m, const std::string& where, DataErrors& e);
void readRotationModule(const nlohmann::json& v, RotationOverLifetimeModule& m, const std::string& where,
                        DataErrors& e);
void readLimitVelocityModule(const nlohmann::json& v, LimitVelocityModule& m, const std::string& where, DataErrors& e);
void readTrailModule(const nlohmann::json& v, TrailModule& m, const std::string& where, DataErrors& e);
bool parseSubEmitterType(const std::string& name, SubEmitterType& out);

}  // namespace eng
