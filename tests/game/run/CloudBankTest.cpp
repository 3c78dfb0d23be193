// The cloud the cat hides behind: a thin strip that hides the cat because
// the cat's pictures are cut off at a line inside it. The cut itself on a
// table of transforms, then the real cat drawn by the software renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/CloudBank.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/SpriteCut.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// Area in world units of triangles in sprite space under `m`.
float worldArea(const std::vector<eng::Vec2>& v, const std::vector<uint16_t>& t, const eng::Affine2& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        eng::Vec2 a = m.apply(v[t[i]]), b = m.apply(v[t[i + 1]]), c = m.apply(v[t[i + 2]]);
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(SpriteCutClip, KeepsExactlyThePartAboveTheLine) {
    // A 100 px square shown as one world unit, its bottom at y 0, in three placements.
    const std::vector<eng::Vec2> quad{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<uint16_t> tris{0, 1, 2, 0, 2, 3};
    const eng::Affine2 unit{0.01f, 0, 0, 0.01f, 0, 0};
    const eng::Affine2 placements[] = {
        unit,                                          // upright
        eng::Affine2::trs({1, 0}, 90, {1, 1}) * unit,  // quarter-turned about its corner
        eng::Affine2{1, 0, 0, -1, 0, 1} * unit,        // upside down, still over 0..1
    };
    struct Case {
        float line, area;
    } cases[] = {{-0.5f, 1}, {0, 1}, {0.25f, 0.75f}, {0.9f, 0.1f}, {1, 0}, {1.5f, 0}};
    for (const auto& m : placements) {
        for (const Case& c : cases) {
            std::vector<eng::Vec2> v;
            std::vector<uint16_t> t;
            SpriteCut::Clip(quad, tris, m, c.line, v, t);
            EXPECT_NEAR(worldArea(v, t, m), c.area, 1e-4f) << "line " << c.line;
            for (const eng::Vec2& p : v) EXPECT_GE(m.apply(p).y, c.line - 1e-4f);
        }
    }
}

// The real cat and its cloud as the run's camera shows them.
class CloudBankShots : public CharacterWorld {
protected:
    CloudBankShots() : CharacterWorld(true) {}
    void SetUp() override {
        CharacterWorld::SetUp();
        auto& o = world.createObject("Camera");
        o.setPosition({1.6f, -0.6f, -10});  // the run's and the home screen's
        camera = o.addComponent<eng::Camera>();
        camera->setOrthographicSize(6.087f);
        camera->setBackgroundColor(kBackground);
        cat = makeCat();
        bank = cat->object().getComponentInChildren<CloudBank>();
        ASSERT_TRUE(bank);
        driver.step(3);
    }
    // Pixels of the view inside the world rectangle that are not background.
    int drawnIn(eng::Vec2 min, eng::Vec2 max) {
        boot.render()->render();
        eng::Vec2 a = camera->worldToScreen({min.x, max.y, 0}), b = camera->worldToScreen({max.x, min.y, 0});
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); y += 2) {
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); x += 2) {
                eng::Color32 c = boot.render()->readPixel(x, y);
                n += !(c.r == 0x20 && c.g == 0x40 && c.b == 0x60);
            }
        }
        return n;
    }
    float stripBottom() const {
        auto* r = bank->object().getComponent<eng::SpriteRenderer>();
        return bank->object().position().y + r->sprite()->bounds().y;
    }
    static constexpr eng::Color kBackground = eng::Color::rgba8(0x20, 0x40, 0x60);
    eng::Camera* camera = nullptr;
    Cat* cat = nullptr;
    CloudBank* bank = nullptr;
};

TEST_F(CloudBankShots, TheHiddenCatLeavesNothingBelowAThinStripAndRisesWhole) {
    // The strip takes at most an eighth of the view's height.
    const float top = bank->object().position().y;
    EXPECT_LE(top - stripBottom(), 2 * 6.087f / 8);
    EXPECT_GT(bank->CutY(), stripBottom());
    EXPECT_LT(bank->CutY(), top);
    // Hidden: the whole cat is lower than the strip, and none of it shows.
    const eng::Vec2 below0{-1.6f, -2.5f}, below1{2.2f, stripBottom() - 0.05f};
    EXPECT_EQ(drawnIn(below0, below1), 0);
    // Searching: the head stands over the strip.
    cat->FirstHide({}, {});
    driver.stepSeconds(0.55);
    cat->BeginAction(*world.createObject("T").addComponent<DefaultShowTrigger>());
    ASSERT_TRUE(driver.stepUntil([&] { return cat->IsSearching(); }, 400));
    driver.step(2);
    EXPECT_GT(drawnIn({-0.8f, top + 0.3f}, {0.8f, top + 1.6f}), 1500);
}

}  // namespace
}  // namespace characters_test
