#pragma once
// Reading curves and small structured values out of data files (clips,
// controllers, particle systems). Errors go to a DataErrors list that names
// the file and the place, so a loader can report them all and carry on.
//
// A curve is written as
//   [[t, v], [t, v, inTangent, outTangent], {"time": t, "value": v, "in": a, "out": b}, ...]
// or {"keys": [...], "interpolation": "linear" | "smooth" | "constant"}.
// Keys without tangents get them from the interpolation (default linear):
// linear = the slope to each neighbour, smooth = the average slope (flat at
// the ends), constant = steps.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

namespace eng {

struct DataErrors {
    std::string file;
    std::vector<std::string> messages;
    void add(const std::string& where, const std::string& what) {
        messages.push_back(file + ": " + where + ": " + what);
    }
    bool empty() const { return messages.empty(); }
    // Logs every message as a warning.
    void report() const;
};

enum class CurveInterpolation { Linear, Smooth, Constant };

bool readCurveJson(const nlohmann::json& v, AnimationCurve& out, const std::string& where, DataErrors& errors,
                   CurveInterpolation defaultMode = CurveInterpolation::Linear);
// Fills in tangents of keys that had none (flags per key).
void autoTangents(std::vector<CurveKey>& keys, const std::vector<bool>& given, CurveInterpolation mode);

// Typed reads of an optional object member; a wrong type is an error and keeps `out`.
bool readNumber(const nlohmann::json& obj, const char* key, float& out, const std::string& where, DataErrors& e);
bool readInt(const nlohmann::json& obj, const char* key, int& out, const std::string& where, DataErrors& e);
bool readBool(const nlohmann::json& obj, const char* key, bool& out, const std::string& where, DataErrors& e);
bool readString(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where, DataErrors& e);
// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
bool readColorJson(const nlohmann::json& v, Color& out, const std::string& where, DataErrors& e);
// Reports members of `obj` that are not in `known`.
void checkKeys(const nlohmann::json& obj, std::initializer_list<std::string_view> known, const std::string& where,
               DataErrors& e);

}  // namespace eng
