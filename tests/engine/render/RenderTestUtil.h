/*
 * Gives render tests pixels with known colours and a ready scene to draw them in. The texture
 * painter feeds the two sprite builders, whose results go to the fixture's addSprite; rendering
 * and reading back then go through the render system held by the fixture's world. Sizes default to
 * whole units at 10 px per unit, so expected pixels can be worked out by hand.
 */
#pragma once
// Small builders for render tests: solid and patterned textures, and a world
// with an offscreen render system and one camera (100×100 view, 10 px per unit,
// world origin at pixel (50, 50)).
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <ostream>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
// Lets failed checks print colours. The casts matter because byte-sized channels would otherwise
// print as characters. It sits in the colour's own namespace so that argument-dependent lookup
// finds it.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng

namespace render_test {

constexpr eng::Color32 kRed{255, 0, 0, 255};
constexpr eng::Color32 kGreen{0, 255, 0, 255};
constexpr eng::Color32 kBlue{0, 0, 255, 255};
constexpr eng::Color32 kWhite{255, 255, 255, 255};
constexpr eng::Color32 kBlack{0, 0, 0, 255};

// A w×h texture where pick(x, y) gives each pixel (top-left origin).
template <class F>
std::shared_ptr<eng::Texture> paintedTexture(int w, int h, F pick) {
    auto t = eng::Texture::blank(w, h, "painted");
    SDL_Surface* s = t->surface();
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            eng::Color32 c = pick(x, y);
            // SDL packs the channels for the surface's own format, so the painter does not depend
            // on their order.
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    }
    // Nearest sampling keeps colour borders hard when a sprite is scaled or turned, which exact
    // pixel comparisons rely on.
    t->setFilter(eng::TextureFilter::Nearest);
    return t;
}

// The world size is px / ppu: the defaults give 1×1 unit, and px = 20 gives 2×2. The pivot is the
// centre.
inline std::shared_ptr<eng::Sprite> solidSprite(eng::Color32 c, int px = 10, float ppu = 10) {
    return eng::Sprite::create(paintedTexture(px, px, [c](int, int) { return c; }), {0.5f, 0.5f}, ppu);
}

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
inline std::shared_ptr<eng::Sprite> quadrantSprite(int px = 20, float ppu = 10) {
    auto tex = paintedTexture(px, px, [px](int x, int y) {
        bool right = x >= px / 2, bottom = y >= px / 2;
        return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    });
    return eng::Sprite::create(tex, {0.5f, 0.5f}, ppu);
}

// Compares channel by channel, alpha included, and the tolerance is inclusive: 125 and 128 count
// as near by default, 124 and 128 do not.
inline bool near(eng::Color32 a, eng::Color32 b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

class RenderWorld : public ::testing::Test {
protected:
    // The system is handed over to the world, and rs keeps a plain pointer for the tests. The
    // camera stands at z = −10 so that sprites at z = 0 lie in front of it.
    void SetUp() override {
        auto sys = eng::RenderSystem::offscreen(100, 100);
        ASSERT_NE(sys, nullptr);
        rs = world.addSystem(std::move(sys));
        auto& o = world.createObject("Camera");
        o.setLocalPosition({0, 0, -10});
        cam = o.addComponent<eng::Camera>();
        cam->setBackgroundColor(eng::Color::black());
    }

    // Creates a new object per call, so the order of calls is the creation order that breaks
    // sorting ties. The world owns the returned renderer.
    eng::SpriteRenderer* addSprite(std::shared_ptr<eng::Sprite> s, eng::Vec3 pos = {}, const char* name = "Sprite") {
        auto& o = world.createObject(name);
        o.setLocalPosition(pos);
        auto* r = o.addComponent<eng::SpriteRenderer>();
        r->setSprite(std::move(s));
        return r;
    }

    // Reads the last rendered frame without drawing. Use renderAt after a change, then pixel for
    // more points of that same frame.
    eng::Color32 pixel(int x, int y) { return rs->readPixel(x, y); }
    eng::Color32 renderAt(int x, int y) {
        rs->render();
        return pixel(x, y);
    }

    eng::World world;
    eng::RenderSystem* rs = nullptr;
    eng::Camera* cam = nullptr;
};

}  // namespace render_test
