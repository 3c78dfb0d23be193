/*
 * Turns an SVG root's width, height and viewBox attributes into a size in user units, and such a
 * size into whole pixels. It is plain arithmetic with no stored state, so equal inputs give equal
 * sizes to every caller.
 */
#include "engine/render/SvgSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace eng::svg_size {
namespace {

// A length attribute in user units ("40", "40px"); 0 for other units, which
// are left to the rasteriser's own reading.
float userLength(const char* text) {
    if (!text || !*text) return 0;
    std::string_view s(text);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || v <= 0) return 0;
    std::string_view unit(end, s.data() + s.size() - end);
    // "40%" leaves the unit "%" and gives 0, as a missing attribute does through its empty string.
    return unit.empty() || unit == "px" ? v : 0;
}

}  // namespace

Kind of(const pugi::xml_node& root, float& w, float& h) {
    w = userLength(root.attribute("width").value());
    h = userLength(root.attribute("height").value());
    if (w > 0 && h > 0) return Kind::Sized;
    float vb[4] = {0, 0, 0, 0};
    std::string_view box = root.attribute("viewBox").value();
    int n = 0;
    const char* p = box.data();
    const char* e = box.data() + box.size();
    while (p < e && n < 4) {
        while (p < e && (*p == ' ' || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, e, vb[n]);
        if (ec != std::errc{}) break;
        p = next;
        ++n;
    }
    if (n == 4 && vb[2] > 0 && vb[3] > 0) {
        if (w <= 0 && h <= 0) {
            w = vb[2];
            h = vb[3];
        } else if (w <= 0) {
            // One side is known, so the viewBox aspect supplies the other: a height of 50 with "0
            // 0 24 12" gives w = 50 * 24 / 12 = 100.
            w = h * vb[2] / vb[3];
        } else {
            h = w * vb[3] / vb[2];
        }
        return Kind::Sized;
    }
    return Kind::Unsized;
}

void rasterOf(float w, float h, int pw, int ph, int& outW, int& outH) {
    // Needs w and h above zero. A 40x25 document asked for 60x60 scales by min(1.5, 2.4) = 1.5 and
    // comes out 60x38, since 37.5 rounds up.
    const float s = std::min(static_cast<float>(pw) / w, static_cast<float>(ph) / h);
    outW = static_cast<int>(std::ceil(w * s));
    outH = static_cast<int>(std::ceil(h * s));
}

int pixels(float userUnits, float scale) { return std::max(1, static_cast<int>(std::lround(userUnits * scale))); }

}  // namespace eng::svg_size
