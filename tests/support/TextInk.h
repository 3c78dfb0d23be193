#pragma once
// The opaque part of a text rendering, cropped to its ink: the same glyphs
// from the same face at the same size crop to the same bitmap wherever their
// baseline sits in the picture, so tests can tell which face drew a text.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/text/TextRenderer.h"

namespace test_support {

struct Ink {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    bool operator==(const Ink&) const = default;
};

inline Ink inkOf(const eng::TextImage& img) {
    Ink ink;
    if (!img.surface) return ink;
    SDL_Surface* s = img.surface.get();
    auto a = [s](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (a(x, y) < 16) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return ink;
    ink.w = x1 - x0 + 1, ink.h = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) ink.alpha.push_back(a(x, y));
    }
    return ink;
}

}  // namespace test_support
