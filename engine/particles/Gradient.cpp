/*
 * Samples a colour from two independent key lists and loads them from JSON. evaluate runs blend
 * once per channel, with alpha on its own list, so the lists may differ in length and times. blend
 * relies on keys sorted by time: read sorts them, while code that fills the lists directly must do
 * so itself. read assigns the result only once everything has parsed, so a failure leaves the
 * gradient as it was.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>

#include "engine/anim/CurveJson.h"

namespace eng {

Gradient Gradient::twoColors(Color a, Color b) {
    Gradient g;
    g.colorKeys = {{0, a}, {1, b}};
    // Alpha needs its own keys because evaluate never reads the alpha of a colour key.
    g.alphaKeys = {{0, a.a}, {1, b.a}};
    return g;
}

namespace {
// The list must not be empty, since the ends are read first; evaluate checks this before calling.
template <class K, class Get>
auto blend(const std::vector<K>& keys, float t, Get get) -> decltype(get(keys[0])) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Takes the first segment that reaches t. Keys at 0.2 and 0.6 with t = 0.3 give u = 0.25.
        // Between the ends, two keys sharing a time make a hard step: the earlier one holds at
        // that time, the later one just after it.
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            auto a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * u;
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::evaluate(float t) const {
    Color c = Color::white();
    if (!colorKeys.empty()) {
        c.r = blend(colorKeys, t, [](const ColorKey& k) { return k.color.r; });
        c.g = blend(colorKeys, t, [](const ColorKey& k) { return k.color.g; });
        c.b = blend(colorKeys, t, [](const ColorKey& k) { return k.color.b; });
    }
    c.a = alphaKeys.empty() ? 1.0f : blend(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

bool Gradient::read(const nlohmann::json& v, const std::string& where, DataErrors& e) {
    // Two entries with a non-number first are taken as two colours; an array of another shape ends
    // in the error below.
    if (v.is_array() && v.size() == 2 && !v[0].is_number()) {
        Color a, b;
        if (!readColorJson(v[0], a, where + "[0]", e) || !readColorJson(v[1], b, where + "[1]", e)) return false;
        *this = twoColors(a, b);
        return true;
    }
    if (!v.is_object()) {
        e.add(where, "expected a gradient ({\"colors\": ..., \"alphas\": ...} or two colours)");
        return false;
    }
    checkKeys(v, {"colors", "alphas"}, where, e);
    Gradient g;
    if (v.contains("colors")) {
        const auto& arr = v["colors"];
        for (size_t i = 0; arr.is_array() && i < arr.size(); ++i) {
            const auto& k = arr[i];
            std::string at = where + ".colors[" + std::to_string(i) + "]";
            Color c;
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !readColorJson(k[1], c, at, e)) {
                e.add(at, "expected [time, colour]");
                return false;
            }
            g.colorKeys.push_back({k[0].get<float>(), c});
        }
    }
    if (v.contains("alphas")) {
        const auto& arr = v["alphas"];
        for (size_t i = 0; arr.is_array() && i < arr.size(); ++i) {
            const auto& k = arr[i];
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                e.add(where + ".alphas[" + std::to_string(i) + "]", "expected [time, alpha]");
                return false;
            }
            g.alphaKeys.push_back({k[0].get<float>(), k[1].get<float>()});
        }
    }
    // Stable, so keys with equal times keep their file order, which decides the two sides of a
    // step.
    std::stable_sort(g.colorKeys.begin(), g.colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(g.alphaKeys.begin(), g.alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    *this = std::move(g);
    return true;
}

}  // namespace eng
