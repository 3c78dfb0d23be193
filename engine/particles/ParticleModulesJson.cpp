/*
 * Fills the particle module structs from JSON. Each module reader rejects a value that is not an
 * object, reports unknown members, and then overwrites the fields whose members are present, so
 * anything absent keeps the value the struct already had. Problems are added to the caller's
 * DataErrors under a path such as "main.startSize", and reading goes on with the next member.
 */
#include "engine/particles/ParticleModulesJson.h"

#include "engine/anim/CurveJson.h"

namespace eng {
namespace {

// Leaves the curve untouched when the key is absent, which is how the struct defaults survive a
// partial entry.
void curve(const nlohmann::json& v, const char* key, MinMaxCurve& out, const std::string& where, DataErrors& e) {
    if (v.contains(key)) out.read(v[key], where + "." + key, e);
}

// Guards the key lookups that follow in the readers: they expect an object, so a caller stops or
// skips the entry on false.
bool object(const nlohmann::json& v, const std::string& where, DataErrors& e) {
    if (v.is_object()) return true;
    e.add(where, "expected an object");
    return false;
}

}  // namespace

void readMainModule(const nlohmann::json& v, MainModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v,
              {"duration", "looping", "startDelay", "startLifetime", "startSpeed", "startSize", "startRotation",
               "startColor", "gravityModifier", "simulationSpace", "simulationSpeed", "useUnscaledTime", "playOnAwake",
               "maxParticles", "autoRandomSeed", "randomSeed"},
              w, e);
    readNumber(v, "duration", m.duration, w, e);
    readBool(v, "looping", m.looping, w, e);
    curve(v, "startDelay", m.startDelay, w, e);
    curve(v, "startLifetime", m.startLifetime, w, e);
    curve(v, "startSpeed", m.startSpeed, w, e);
    curve(v, "startSize", m.startSize, w, e);
    curve(v, "startRotation", m.startRotation, w, e);
    if (v.contains("startColor")) m.startColor.read(v["startColor"], w + ".startColor", e);
    readNumber(v, "gravityModifier", m.gravityModifier, w, e);
    std::string space;
    // An unknown name is reported and the former space stays in force.
    if (readString(v, "simulationSpace", space, w, e)) {
        if (space == "local")
            m.simulationSpace = SimulationSpace::Local;
        else if (space == "world")
            m.simulationSpace = SimulationSpace::World;
        else
            e.add(w + ".simulationSpace", "expected \"local\" or \"world\"");
    }
    readNumber(v, "simulationSpeed", m.simulationSpeed, w, e);
    readBool(v, "useUnscaledTime", m.useUnscaledTime, w, e);
    readBool(v, "playOnAwake", m.playOnAwake, w, e);
    // A negative pool size becomes 0, which means the system holds no particles at all.
    if (readInt(v, "maxParticles", m.maxParticles, w, e) && m.maxParticles < 0) m.maxParticles = 0;
    readBool(v, "autoRandomSeed", m.autoRandomSeed, w, e);
    // The seed passes through a signed int for readInt; the cast back wraps modulo 2^32, so -1 in
    // the data becomes 4294967295. The member is written only when a value was read.
    int seed = static_cast<int>(m.randomSeed);
    if (readInt(v, "randomSeed", seed, w, e)) m.randomSeed = static_cast<uint32_t>(seed);
}

void readEmissionModule(const nlohmann::json& v, EmissionModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "rateOverTime", "bursts"}, w, e);
    readBool(v, "enabled", m.enabled, w, e);
    curve(v, "rateOverTime", m.rateOverTime, w, e);
    if (!v.contains("bursts")) return;
    const auto& arr = v["bursts"];
    // Returns before the clear below, so a malformed list leaves the former bursts in place.
    if (!arr.is_array()) return e.add(w + ".bursts", "expected an array");
    // The list in the data replaces the existing bursts instead of adding to them.
    m.bursts.clear();
    for (size_t i = 0; i < arr.size(); ++i) {
        // The path carries the index in the data, for example "emission.bursts[2]", which can
        // differ from the index in m.bursts once an entry has been skipped.
        std::string at = w + ".bursts[" + std::to_string(i) + "]";
        const auto& b = arr[i];
        // One bad entry is dropped after being reported; the bursts after it are still read.
        if (!object(b, at, e)) continue;
        checkKeys(b, {"time", "count", "cycles", "interval", "probability"}, at, e);
        // Starts from the Burst defaults, so an entry of {"time": 1} gives a single burst of 30
        // particles at one second.
        Burst burst;
        readNumber(b, "time", burst.time, at, e);
        curve(b, "count", burst.count, at, e);
        readInt(b, "cycles", burst.cycles, at, e);
        readNumber(b, "interval", burst.interval, at, e);
        readNumber(b, "probability", burst.probability, at, e);
        m.bursts.push_back(std::move(burst));
    }
}

void readShapeModule(const nlohmann::json& v, ShapeModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "type", "angle", "radius", "radiusThickness", "arc", "rotation", "offset"}, w, e);
    // Shape, like emission, is on by default, so "enabled" is needed only to turn it off.
    readBool(v, "enabled", m.enabled, w, e);
    std::string type;
    if (readString(v, "type", type, w, e)) {
        if (type == "point")
            m.type = ShapeType::Point;
        else if (type == "cone")
            m.type = ShapeType::Cone;
        else if (type == "circle")
            m.type = ShapeType::Circle;
        else
            e.add(w + ".type", "expected \"point\", \"cone\" or \"circle\"");
    }
    readNumber(v, "angle", m.angle, w, e);
    readNumber(v, "radius", m.radius, w, e);
    readNumber(v, "radiusThickness", m.radiusThickness, w, e);
    readNumber(v, "arc", m.arc, w, e);
    readNumber(v, "rotation", m.rotation, w, e);
    if (v.contains("offset")) {
        const auto& o = v["offset"];
        // Elements after the second are ignored; with fewer than two numbers the old offset stays.
        if (o.is_array() && o.size() >= 2 && o[0].is_number() && o[1].is_number())
            m.offset = {o[0].get<float>(), o[1].get<float>()};
        else
            e.add(w + ".offset", "expected [x, y]");
    }
}

void readSizeModule(const nlohmann::json& v, SizeOverLifetimeModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "size"}, w, e);
    // Naming the module in the data switches it on. This must come before readBool, so that an
    // explicit "enabled": false still wins.
    m.enabled = true;
    readBool(v, "enabled", m.enabled, w, e);
    curve(v, "size", m.size, w, e);
}

void readColorModule(const nlohmann::json& v, ColorOverLifetimeModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "color"}, w, e);
    m.enabled = true;
    readBool(v, "enabled", m.enabled, w, e);
    // The gradient reader adds its own errors under this path, so its result is not needed here.
    if (v.contains("color")) m.color.read(v["color"], w + ".color", e);
}

void readRotationModule(const nlohmann::json& v, RotationOverLifetimeModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "angularVelocity"}, w, e);
    // Off by default in the struct; the presence of the entry is what enables it.
    m.enabled = true;
    readBool(v, "enabled", m.enabled, w, e);
    curve(v, "angularVelocity", m.angularVelocity, w, e);
}

void readLimitVelocityModule(const nlohmann::json& v, LimitVelocityModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "drag"}, w, e);
    // An entry with no "drag" enables the module but leaves drag at 0, which slows nothing.
    m.enabled = true;
    readBool(v, "enabled", m.enabled, w, e);
    readNumber(v, "drag", m.drag, w, e);
}

void readTrailModule(const nlohmann::json& v, TrailModule& m, const std::string& w, DataErrors& e) {
    if (!object(v, w, e)) return;
    checkKeys(v, {"enabled", "lifetime"}, w, e);
    m.enabled = true;
    readBool(v, "enabled", m.enabled, w, e);
    curve(v, "lifetime", m.lifetime, w, e);
}

// Matches the exact lower-case names. On an unknown name it returns false without touching out, so
// the caller's preset type remains.
bool parseSubEmitterType(const std::string& n, SubEmitterType& out) {
    if (n == "birth")
        out = SubEmitterType::Birth;
    else if (n == "collision")
        out = SubEmitterType::Collision;
    else if (n == "death")
        out = SubEmitterType::Death;
    else if (n == "trigger")
        out = SubEmitterType::Trigger;
    else if (n == "manual")
        out = SubEmitterType::Manual;
    else
        return false;
    return true;
}

}  // namespace eng
