// A scaled sprite crossing the edge of the software renderer's view is cut to
// the view before SDL sees it (SDL would scale it whole into a temporary
// surface every frame); what shows is what the whole sprite shows there.
#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace {

using namespace eng;
using namespace render_test;

Color32 At(RenderDevice& d, int x, int y) { return d.readPixel(x, y); }

TEST(ScaledEdge, ACutSpriteShowsWhatTheWholeOneShowsThere) {
    auto sprite = quadrantSprite(20, 10);  // two units square
    struct Case {
        const char* what;
        float scale;  // view pixels per unit
        bool flipX, flipY;
        Vec2 centre;  // where the cut sprite is centred; its top-left part is off the view
    } cases[] = {
        {"grown, cut left and top", 30, false, false, {5, 7}},
        {"grown and mirrored", 30, true, false, {5, 7}},
        {"grown, flipped upside down", 30, false, true, {7, 5}},
        {"shrunk, cut right and bottom", 7, false, false, {96, 97}},
        {"shrunk and mirrored both ways", 7, true, true, {96, 97}},
    };
    for (const Case& c : cases) {
        auto cut = RenderDevice::offscreen(100, 100);
        auto whole = RenderDevice::offscreen(200, 200);
        cut->clear(Color::black());
        whole->clear(Color::black());
        cut->drawSprite(*sprite, Affine2{c.scale, 0, 0, -c.scale, c.centre.x, c.centre.y}, Color::white(), c.flipX,
                        c.flipY);
        whole->drawSprite(*sprite, Affine2{c.scale, 0, 0, -c.scale, 100, 100}, Color::white(), c.flipX, c.flipY);
        const int half = static_cast<int>(c.scale);  // half the sprite's side in view pixels
        int compared = 0, differ = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                int dx = x - static_cast<int>(c.centre.x), dy = y - static_cast<int>(c.centre.y);
                // Away from the quadrants' borders and the sprite's rim, where a
                // sub-pixel shift may move an edge by one pixel.
                if (std::abs(dx) <= 1 || std::abs(dy) <= 1 || std::abs(dx) >= half - 1 || std::abs(dy) >= half - 1)
                    continue;
                ++compared;
                differ += !near(At(*cut, x, y), At(*whole, 100 + dx, 100 + dy));
            }
        }
        EXPECT_GT(compared, 20) << c.what;
        EXPECT_EQ(differ, 0) << c.what;
    }
}

}  // namespace
