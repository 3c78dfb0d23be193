#pragma once
// Where UI elements end up on the screen, and what a frame shows there:
// element rectangles in view pixels (from their canvas), pictures read back
// from a renderer, and the checks the end-to-end tests make on dialogs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

namespace screen_check {

inline std::filesystem::path shotDir() {
    const char* env = std::getenv("GAME_SCREENSHOT_DIR");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : testing_support::testDataDir() / "shots";
    std::filesystem::create_directories(dir);
    return dir;
}

// The element's rectangle in view pixels (top-left origin, y down).
inline eng::Rect viewRect(const eng::SceneObject& obj) {
    auto* rt = eng::RectTransform::of(obj);
    auto* canvas = eng::Canvas::of(obj);
    if (!rt || !canvas) {
        ADD_FAILURE() << obj.name() << " is not a UI element";
        return {};
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (eng::Vec2 c : rt->worldCorners()) {
        eng::Vec2 v = canvas->worldToView(c);
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline eng::Size2i viewOf(const eng::SceneObject& obj) {
    auto* canvas = eng::Canvas::of(obj);
    return canvas ? canvas->viewSize() : eng::Size2i{};
}

inline void expectInsideView(const eng::SceneObject& obj) {
    eng::Rect r = viewRect(obj);
    eng::Size2i v = viewOf(obj);
    EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= v.w + 1 && r.y + r.h <= v.h + 1)
        << obj.name() << " at (" << r.x << ", " << r.y << ") " << r.w << "x" << r.h << " in a " << v.w << "x" << v.h
        << " view";
}

// A dialog's face: on the screen, centred across it, its middle near the screen's.
inline void expectCentredInView(const eng::SceneObject& obj) {
    expectInsideView(obj);
    eng::Rect r = viewRect(obj);
    eng::Size2i v = viewOf(obj);
    EXPECT_NEAR(r.x + r.w * 0.5f, v.w * 0.5f, 2.0f) << obj.name();
    EXPECT_NEAR(r.y + r.h * 0.5f, v.h * 0.5f, v.h * 0.15f) << obj.name();
}

// A frame read back from a renderer, addressed in view pixels.
class Picture {
public:
    Picture(SDL_Surface* s, eng::Size2i view) : surface_(s, SDL_FreeSurface), view_(view) {}
    bool valid() const { return surface_ != nullptr; }
    eng::Color32 at(float x, float y) const {
        if (!surface_ || x < 0 || y < 0 || x >= view_.w || y >= view_.h) return {};
        SDL_Surface* s = surface_.get();
        int px = std::min(s->w - 1, static_cast<int>(x * s->w / view_.w));
        int py = std::min(s->h - 1, static_cast<int>(y * s->h / view_.h));
        const auto* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    eng::Size2i view_;
};

inline int channelDiff(eng::Color32 a, eng::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

namespace detail {
// Rectangles of what the canvas draws after `face`: it may cover the face.
inline void coverAfter(const eng::SceneObject& obj, const eng::SceneObject& face, bool& seen,
                       std::vector<eng::Rect>& out) {
    if (!obj.activeInHierarchy()) return;
    if (&obj == &face) {
        seen = true;
    } else if (seen) {
        for (auto* g : obj.getComponents<eng::Graphic>()) {
            if (g->isActiveAndEnabled() && g->color().a > 0) out.push_back(viewRect(obj));
        }
    }
    for (size_t i = 0; i < obj.childCount(); ++i) coverAfter(*obj.child(i), face, seen, out);
}
}  // namespace detail

// The face's own pixels (its sprite, stretched over its rectangle) show where
// nothing drawn later covers it.
inline void expectFaceDrawn(const Picture& shot, const eng::Image& face) {
    ASSERT_TRUE(shot.valid());
    const auto& sprite = face.sprite();
    ASSERT_TRUE(sprite && sprite->texture()) << face.object().name();
    const eng::Texture& tex = *sprite->texture();
    eng::Rect src = sprite->rect();
    eng::Rect r = viewRect(face.object());
    std::vector<eng::Rect> cover;
    bool seen = false;
    detail::coverAfter(eng::Canvas::of(face.object())->object(), face.object(), seen, cover);
    auto texel = [&](int x, int y) {
        uint32_t p = tex.pixel(x, y);
        return eng::Color32{static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                            static_cast<uint8_t>(p)};
    };
    int checked = 0, matched = 0;
    for (int iy = 1; iy < 12; ++iy) {
        for (int ix = 1; ix < 12; ++ix) {
            float u = ix / 12.0f, v = iy / 12.0f;
            float x = r.x + u * r.w, y = r.y + v * r.h;
            bool covered = std::any_of(cover.begin(), cover.end(), [&](const eng::Rect& c) {
                return x >= c.x - 4 && x <= c.x + c.w + 4 && y >= c.y - 4 && y <= c.y + c.h + 4;
            });
            if (covered) continue;
            int tx = static_cast<int>(src.x + u * src.w), ty = static_cast<int>(src.y + v * src.h);
            // Only opaque, even parts of the sprite: filtering cannot change those.
            eng::Color32 want = texel(tx, ty);
            bool even = want.a == 255;
            for (int dy = -3; dy <= 3 && even; ++dy) {
                for (int dx = -3; dx <= 3 && even; ++dx) even = channelDiff(texel(tx + dx, ty + dy), want) <= 6;
            }
            if (!even) continue;
            eng::Color c = face.color();
            want = {static_cast<uint8_t>(want.r * c.r), static_cast<uint8_t>(want.g * c.g),
                    static_cast<uint8_t>(want.b * c.b), 255};
            ++checked;
            if (channelDiff(shot.at(x, y), want) <= 20) ++matched;
        }
    }
    EXPECT_GE(checked, 6) << face.object().name() << ": too little of the face is uncovered to check";
    EXPECT_EQ(matched, checked) << face.object().name() << ": its pixels are not where its rectangle is";
}

// Two renderings of one moment agree over an area (view pixels).
inline void expectSameArea(const Picture& a, const Picture& b, eng::Rect area) {
    ASSERT_TRUE(a.valid() && b.valid());
    long total = 0;
    int n = 0, far = 0;
    for (int iy = 0; iy < 32; ++iy) {
        for (int ix = 0; ix < 32; ++ix) {
            float x = area.x + (ix + 0.5f) * area.w / 32, y = area.y + (iy + 0.5f) * area.h / 32;
            int d = channelDiff(a.at(x, y), b.at(x, y));
            total += d;
            far += d > 64;
            ++n;
        }
    }
    EXPECT_LT(static_cast<double>(total) / n, 10.0) << "the window and the offscreen picture differ";
    EXPECT_LT(far, n / 20) << "the window and the offscreen picture differ";
}

}  // namespace screen_check
