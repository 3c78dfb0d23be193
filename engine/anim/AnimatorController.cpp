/*
 * Turns JSON text into shared AnimatorController data, replacing the names of parameters and
 * states with indexes into its vectors. load fetches the text, fromText parses it and fromJson
 * builds the result in a fixed order: parameters, states, transitions, default state, since the
 * later steps look up names stored by the earlier ones. Problems are gathered in one DataErrors
 * list and logged at the end; a faulty entry is dropped or given a fallback so that the rest still
 * loads. A static initialiser registers load with Resources.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/CurveJson.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

// Linear search, first match wins. The index stays meaningful only while the order of states is
// unchanged, because transitions and defaultState store it. While loading, it sees just the states
// added so far, which fromJson uses to detect duplicate names.
int AnimatorController::findState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Matches the exact lower-case spelling; on false, out keeps its old value.
bool parseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool")
        out = AnimatorParameterType::Bool;
    else if (s == "trigger")
        out = AnimatorParameterType::Trigger;
    else if (s == "int")
        out = AnimatorParameterType::Int;
    else if (s == "float")
        out = AnimatorParameterType::Float;
    else
        return false;
    return true;
}

bool parseMode(const std::string& s, ConditionMode& out) {
    if (s == "if")
        out = ConditionMode::If;
    else if (s == "ifNot")
        out = ConditionMode::IfNot;
    else if (s == "greater")
        out = ConditionMode::Greater;
    else if (s == "less")
        out = ConditionMode::Less;
    else if (s == "equals")
        out = ConditionMode::Equals;
    else if (s == "notEqual")
        out = ConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Equality is refused for floats, where a computed value rarely hits a threshold exactly; ints
// take every comparison, and bools and triggers have only set or not set.
bool modeFits(ConditionMode m, AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return m == ConditionMode::If || m == ConditionMode::IfNot;
        case AnimatorParameterType::Int:
            return m != ConditionMode::If && m != ConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return m == ConditionMode::Greater || m == ConditionMode::Less;
    }
    return false;
}

// A parameter with a bad name or type, or a repeated name, is skipped, so indexes can differ from
// positions in the JSON array. That does no harm because references are resolved by name
// afterwards.
void readParameters(const nlohmann::json& arr, AnimatorController& c, DataErrors& e) {
    if (!arr.is_array()) return e.add("parameters", "expected an array");
    for (size_t i = 0; i < arr.size(); ++i) {
        const auto& p = arr[i];
        std::string at = "parameters[" + std::to_string(i) + "]";
        checkKeys(p, {"name", "type", "default"}, at, e);
        AnimatorParameter param;
        std::string type;
        if (!readString(p, "name", param.name, at, e) || !readString(p, "type", type, at, e) ||
            !parseType(type, param.type)) {
            e.add(at, "needs a \"name\" and a \"type\" (bool, trigger, int, float)");
            continue;
        }
        if (c.findParameter(param.name) >= 0) {
            e.add(at, "a second parameter named '" + param.name + "'");
            continue;
        }
        // Every type shares one float default: true becomes 1, and an int 3 becomes 3.0. A default
        // of the wrong kind is reported, but the parameter stays with 0.
        if (p.contains("default")) {
            const auto& d = p["default"];
            if (d.is_boolean())
                param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            else if (d.is_number())
                param.defaultValue = d.get<float>();
            else
                e.add(at + ".default", "expected a bool or a number");
        }
        c.parameters.push_back(std::move(param));
    }
}

// Transitions name their destination; states are read first.
void readTransitions(const nlohmann::json& arr, std::vector<AnimatorTransition>& out, const AnimatorController& c,
                     const std::string& where, DataErrors& e) {
    if (!arr.is_array()) return e.add(where, "expected an array");
    for (size_t i = 0; i < arr.size(); ++i) {
        const auto& t = arr[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        // "duration" is accepted here without a report, but its value is not stored: transitions
        // switch at once.
        checkKeys(t, {"to", "conditions", "hasExitTime", "exitTime", "offset", "canTransitionToSelf", "duration"}, at,
                  e);
        AnimatorTransition tr;
        std::string to;
        // The second half also stores the destination. It runs only if "to" was read, so a missing
        // name and an unknown one both end in this error.
        if (!readString(t, "to", to, at, e) || (tr.destination = c.findState(to)) < 0) {
            e.add(at + ".to", "unknown state '" + to + "'");
            continue;
        }
        readBool(t, "hasExitTime", tr.hasExitTime, at, e);
        readNumber(t, "exitTime", tr.exitTime, at, e);
        readNumber(t, "offset", tr.offset, at, e);
        readBool(t, "canTransitionToSelf", tr.canTransitionToSelf, at, e);
        // Cleared by a bad condition instead of leaving the loop, so that all faulty conditions of
        // the transition are reported in one go. The whole transition is then dropped, since
        // without one of its conditions it would fire too easily.
        bool ok = true;
        if (t.contains("conditions")) {
            const auto& conds = t["conditions"];
            for (size_t k = 0; conds.is_array() && k < conds.size(); ++k) {
                const auto& cj = conds[k];
                std::string cat = at + ".conditions[" + std::to_string(k) + "]";
                checkKeys(cj, {"parameter", "mode", "value"}, cat, e);
                AnimatorCondition cond;
                // The mode defaults to "if", which suits bools and triggers. A condition on an int
                // or float must therefore name its mode, or modeFits rejects it.
                std::string param, mode = "if";
                readString(cj, "parameter", param, cat, e);
                readString(cj, "mode", mode, cat, e);
                readNumber(cj, "value", cond.threshold, cat, e);
                cond.parameter = c.findParameter(param);
                // This test has to come before the next one, which uses the index on c.parameters.
                if (cond.parameter < 0) {
                    e.add(cat, "unknown parameter '" + param + "'");
                    ok = false;
                } else if (!parseMode(mode, cond.mode) || !modeFits(cond.mode, c.parameters[cond.parameter].type)) {
                    e.add(cat, "mode '" + mode + "' does not fit parameter '" + param + "'");
                    ok = false;
                }
                tr.conditions.push_back(cond);
            }
        }
        if (!ok) continue;
        // With neither an exit time nor a condition, nothing would say when to switch.
        if (!tr.hasExitTime && tr.conditions.empty()) {
            e.add(at, "a transition without exit time needs conditions");
            continue;
        }
        // File order is kept and matters: the animator takes the first transition that holds.
        out.push_back(std::move(tr));
    }
}

// Accepts null for a state without a clip, a resource path, or an inline object. A failure yields
// nullptr, and the caller keeps the state, now without a clip.
std::shared_ptr<const AnimationClip> readClip(const nlohmann::json& v, const std::string& at, const std::string& file,
                                              DataErrors& e) {
    if (v.is_null()) return nullptr;
    if (v.is_string()) {
        auto clip = Resources::load<AnimationClip>(v.get<std::string>());
        if (!clip) e.add(at, "missing clip '" + v.get<std::string>() + "'");
        return clip;
    }
    // The inline clip is labelled with file and place, such as "girl.json (states[0].clip)", as it
    // has no file of its own.
    if (v.is_object()) return AnimationClip::fromJson(v, file + " (" + at + ")");
    e.add(at, "expected a clip path or a clip object");
    return nullptr;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) {
        Log::warn(file + ": an animator controller is a JSON object");
        return nullptr;
    }
    // Collects the problems of all the steps below; both later returns must call report, or they
    // are lost.
    DataErrors e{file, {}};
    checkKeys(doc, {"name", "parameters", "defaultState", "states", "anyState"}, "controller", e);
    auto c = std::make_shared<AnimatorController>();
    c->name = file;
    readString(doc, "name", c->name, "controller", e);
    // Parameters come first because speedParameter and conditions are turned into indexes into
    // them. The contains test is needed: operator[] on a const JSON object must not be given a
    // missing key.
    if (doc.contains("parameters")) readParameters(doc["parameters"], *c, e);

    // A missing "states" becomes an empty array and ends in the "no states" error further down.
    const auto& states = doc.contains("states") ? doc["states"] : nlohmann::json::array();
    if (!states.is_array()) e.add("states", "expected an array");
    // Names first, so transitions may point forwards.
    for (size_t i = 0; states.is_array() && i < states.size(); ++i) {
        const auto& s = states[i];
        std::string at = "states[" + std::to_string(i) + "]";
        checkKeys(s, {"name", "clip", "speed", "speedParameter", "transitions"}, at, e);
        AnimatorStateDef st;
        // A state with a missing or repeated name is renamed, not skipped, so that c->states[i]
        // still matches states[i] in the transition pass. A second "Run" at index 3 becomes "#3",
        // and transitions to "Run" lead to the first one.
        if (!readString(s, "name", st.name, at, e) || c->findState(st.name) >= 0) {
            e.add(at, "needs a unique \"name\"");
            st.name = "#" + std::to_string(i);
        }
        if (s.contains("clip")) st.clip = readClip(s["clip"], at + ".clip", file, e);
        readNumber(s, "speed", st.speed, at, e);
        std::string speedParam;
        // An absent speedParameter leaves the index at -1, meaning no multiplier; an unknown or
        // non-float one is set back to that.
        if (readString(s, "speedParameter", speedParam, at, e)) {
            st.speedParameter = c->findParameter(speedParam);
            if (st.speedParameter < 0 || c->parameters[st.speedParameter].type != AnimatorParameterType::Float) {
                e.add(at + ".speedParameter", "not a float parameter: '" + speedParam + "'");
                st.speedParameter = -1;
            }
        }
        c->states.push_back(std::move(st));
    }
    // Second pass, now that every state has its index. It counts c->states, which is empty if
    // "states" was not an array, so the JSON is not indexed then.
    for (size_t i = 0; i < c->states.size(); ++i) {
        const auto& s = states[i];
        if (s.contains("transitions"))
            readTransitions(s["transitions"], c->states[i].transitions, *c,
                            "states[" + std::to_string(i) + "].transitions", e);
    }
    if (doc.contains("anyState")) readTransitions(doc["anyState"], c->anyStateTransitions, *c, "anyState", e);

    std::string def;
    // Without the field the class default of 0 stands, and an unknown name falls back to 0 as
    // well, the first state.
    if (readString(doc, "defaultState", def, "controller", e)) {
        c->defaultState = c->findState(def);
        if (c->defaultState < 0) {
            e.add("controller.defaultState", "unknown state '" + def + "'");
            c->defaultState = 0;
        }
    }
    if (c->states.empty()) {
        e.add("controller", "no states");
        e.report();
        return nullptr;
    }
    e.report();
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::fromText(std::string_view text, const std::string& file) {
    // The last argument turns exceptions off, so bad syntax gives a discarded value to test
    // instead of a throw.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::warn(file + ": not valid JSON");
        return nullptr;
    }
    return fromJson(doc, file);
}

std::shared_ptr<AnimatorController> AnimatorController::load(std::string_view path) {
    auto text = Resources::loadText(path);
    if (!text) {
        // The path is part of the key, so different missing controllers do not share one.
        Log::warnOnce("controller:" + std::string(path), "animator controller '" + std::string(path) + "' not found");
        return nullptr;
    }
    // The resolved file name goes into the messages and serves as the controller's name if the
    // JSON gives none.
    return fromText(*text, Resources::resolve(path, {"", ".txt", ".json", ".bytes", ".xml"}).string());
}

namespace {
// The bool exists only so that the lambda runs during static initialisation, which registers the
// loader without any explicit call; nothing reads it, hence maybe_unused.
const bool kControllerLoader [[maybe_unused]] = [] {
    Resources::registerLoader<AnimatorController>([](std::string_view p) { return AnimatorController::load(p); });
    return true;
}();
}  // namespace

}  // namespace eng
