/*
 * Reads curves, colours and single typed values out of parsed JSON, adding each problem to the
 * caller's DataErrors instead of throwing. The small readers share one contract: true means the
 * output was written, false means the member was absent or wrong, and the output keeps what the
 * caller put there as a default. readCurveJson builds on them: it collects keys, sorts them by
 * time, lets autoTangents fill in the missing slopes and only then hands them to the curve.
 * Nothing is logged until the caller calls report.
 */
#include "engine/anim/CurveJson.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// Does not clear the list, so a second call would log the same messages again.
void DataErrors::report() const {
    for (auto& m : messages) Log::warn(m);
}

// Expects keys sorted by time, as slopes come from the neighbours in the vector. Keys flagged in
// given are left alone; if given is shorter than keys, the rest count as not given.
void autoTangents(std::vector<CurveKey>& keys, const std::vector<bool>& given, CurveInterpolation mode) {
    const size_t n = keys.size();
    auto slope = [&](size_t a, size_t b) {
        float dt = keys[b].time - keys[a].time;
        // Two keys at the same time would divide by zero; their slope is taken as 0.
        return dt != 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        if (i < given.size() && given[i]) continue;
        CurveKey& k = keys[i];
        switch (mode) {
            case CurveInterpolation::Constant:
                k.inTangent = k.outTangent = AnimationCurve::kStepped;
                break;
            // Each side follows the straight line to its neighbour. For keys (0, 0), (1, 2), (3,
            // 2) the middle key gets in = 2 and out = 0.
            case CurveInterpolation::Linear:
                k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
                k.outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
                // The outer side of an end key has no neighbour and copies the inner side. A lone
                // key keeps 0 on both sides.
                if (i == 0 && n > 1) k.inTangent = k.outTangent;
                if (i + 1 == n && n > 1) k.outTangent = k.inTangent;
                break;
            case CurveInterpolation::Smooth:
                if (i == 0 || i + 1 == n) {
                    k.inTangent = k.outTangent = 0.0f;
                } else {
                    // The slope between the two neighbours, skipping the key itself: for (0, 0),
                    // (1, 2), (3, 2) the middle key gets 2 / 3, about 0.67, on both sides.
                    k.inTangent = k.outTangent = slope(i - 1, i + 1);
                }
                break;
        }
    }
}

// Returns false on a malformed curve, with out untouched because setKeys is the last step. One bad
// key rejects the whole curve, while an unknown interpolation is only reported and leaves the
// caller's mode in force. An empty array is accepted and sets no keys.
bool readCurveJson(const nlohmann::json& v, AnimationCurve& out, const std::string& where, DataErrors& errors,
                   CurveInterpolation mode) {
    const nlohmann::json* keysJson = &v;
    if (v.is_object()) {
        checkKeys(v, {"keys", "interpolation"}, where, errors);
        if (v.contains("interpolation")) {
            const auto& m = v["interpolation"];
            std::string s = m.is_string() ? m.get<std::string>() : "";
            if (s == "linear")
                mode = CurveInterpolation::Linear;
            else if (s == "smooth")
                mode = CurveInterpolation::Smooth;
            else if (s == "constant")
                mode = CurveInterpolation::Constant;
            else
                errors.add(where + ".interpolation", "expected \"linear\", \"smooth\" or \"constant\"");
        }
        if (!v.contains("keys")) {
            errors.add(where, "a curve needs \"keys\"");
            return false;
        }
        keysJson = &v["keys"];
    }
    if (!keysJson->is_array()) {
        errors.add(where, "a curve is an array of keys");
        return false;
    }
    std::vector<CurveKey> keys;
    std::vector<bool> given;
    for (size_t i = 0; i < keysJson->size(); ++i) {
        const auto& k = (*keysJson)[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        CurveKey key;
        bool hasTangents = false;
        // Exactly two or four numbers: with three it would be unclear which tangent is meant.
        // Checking that all are numbers first keeps the get calls below from throwing.
        if (k.is_array() && (k.size() == 2 || k.size() == 4) &&
            std::all_of(k.begin(), k.end(), [](const nlohmann::json& x) { return x.is_number(); })) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
                hasTangents = true;
            }
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            checkKeys(k, {"time", "value", "in", "out"}, at, errors);
            readNumber(k, "time", key.time, at, errors);
            readNumber(k, "value", key.value, at, errors);
            // One of the two is enough to mark the key as given, so autoTangents will not fill in
            // the other; that one keeps the CurveKey default.
            hasTangents = k.contains("in") || k.contains("out");
            readNumber(k, "in", key.inTangent, at, errors);
            readNumber(k, "out", key.outTangent, at, errors);
        } else {
            errors.add(at, "a key is [time, value], [time, value, in, out] or {\"time\", \"value\"}");
            return false;
        }
        keys.push_back(key);
        given.push_back(hasTangents);
    }
    // Tangents need neighbours in time order.
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    std::vector<CurveKey> sorted;
    std::vector<bool> sortedGiven;
    for (size_t i : order) {
        sorted.push_back(keys[i]);
        sortedGiven.push_back(given[i]);
    }
    autoTangents(sorted, sortedGiven, mode);
    out.setKeys(std::move(sorted));
    return true;
}

// False covers both an absent member and a wrong type, but only the wrong type is reported. Whole
// numbers are accepted too.
bool readNumber(const nlohmann::json& obj, const char* key, float& out, const std::string& where, DataErrors& e) {
    if (!obj.is_object() || !obj.contains(key)) return false;
    const auto& v = obj[key];
    if (!v.is_number()) {
        e.add(where + "." + key, "expected a number");
        return false;
    }
    out = v.get<float>();
    return true;
}

// Goes by how the number is written: 2 passes, while 2.0 is a floating-point value in JSON and is
// refused.
bool readInt(const nlohmann::json& obj, const char* key, int& out, const std::string& where, DataErrors& e) {
    if (!obj.is_object() || !obj.contains(key)) return false;
    const auto& v = obj[key];
    if (!v.is_number_integer()) {
        e.add(where + "." + key, "expected a whole number");
        return false;
    }
    out = v.get<int>();
    return true;
}

bool readBool(const nlohmann::json& obj, const char* key, bool& out, const std::string& where, DataErrors& e) {
    if (!obj.is_object() || !obj.contains(key)) return false;
    const auto& v = obj[key];
    if (!v.is_boolean()) {
        e.add(where + "." + key, "expected true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool readString(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where, DataErrors& e) {
    if (!obj.is_object() || !obj.contains(key)) return false;
    const auto& v = obj[key];
    if (!v.is_string()) {
        e.add(where + "." + key, "expected a string");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

// Both forms write out only on success; whatever fails drops through to the single error at the
// end. Array components are passed on without clamping.
bool readColorJson(const nlohmann::json& v, Color& out, const std::string& where, DataErrors& e) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // Reads two hex digits starting at the given position; "ff" gives 15 * 16 + 15 = 255.
            // A bad digit clears ok but does not stop the loop, so the result counts only if ok is
            // still true.
            auto hex = [&](size_t at, bool& ok) {
                int x = 0;
                for (size_t i = at; i < at + 2; ++i) {
                    char c = s[i];
                    x *= 16;
                    if (c >= '0' && c <= '9')
                        x += c - '0';
                    else if (c >= 'a' && c <= 'f')
                        x += c - 'a' + 10;
                    else if (c >= 'A' && c <= 'F')
                        x += c - 'A' + 10;
                    else
                        ok = false;
                }
                return static_cast<uint8_t>(x);
            };
            bool ok = true;
            // Position 0 holds the '#', so the pairs start at 1, 3, 5 and 7. "#ff8000" gives 255,
            // 128, 0 and, lacking the last pair, an alpha of 255.
            uint8_t r = hex(1, ok), g = hex(3, ok), b = hex(5, ok), a = s.size() == 9 ? hex(7, ok) : 255;
            if (ok) {
                out = Color::rgba8(r, g, b, a);
                return true;
            }
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
               std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); })) {
        // Three numbers mean an opaque colour.
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    e.add(where, "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
    return false;
}

// Catches misspelt field names, which would otherwise silently leave a default in place. It only
// reports; loading goes on. A value that is not an object is passed over without a message, so the
// caller has to check for that itself.
void checkKeys(const nlohmann::json& obj, std::initializer_list<std::string_view> known, const std::string& where,
               DataErrors& e) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            e.add(where, "unknown field '" + it.key() + "'");
    }
}

}  // namespace eng
