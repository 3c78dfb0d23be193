/*
 * Checks colour and alpha tweens on components of a scene object, stepped in frames of 0.125 s,
 * from the first frame to the exact end values, and checks that removing the component ends its
 * tween.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;

TEST_F(TweenTest, ColoursAndAlphasOfComponents) {
    auto& o = world->createObject("sprite");
    auto* r = o.addComponent<eng::SpriteRenderer>();
    auto* g = o.addComponent<eng::CanvasGroup>();
    eng::colorTo(*r, eng::Color{0, 0, 0, 1}, 0.5f).setEase(Ease::Linear);
    eng::fadeTo(*g, 0, 0.25f).setEase(Ease::Linear);
    driver->step();
    EXPECT_FLOAT_EQ(r->color().r, 0.75f);
    EXPECT_FLOAT_EQ(g->alpha(), 0.5f);
    // Three more frames make 0.5 s, the end of the longer tween, so the end values are compared
    // exactly.
    driver->step(3);
    EXPECT_EQ(r->color(), (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(g->alpha(), 0.0f);

    eng::fadeTo(*r, 0.5f, 0.25f).setEase(Ease::Linear);
    driver->step(2);
    EXPECT_EQ(r->color(), (eng::Color{0, 0, 0, 0.5f}));

    // Bound to the component: removing it ends the tween.
    eng::Tween t = eng::fadeTo(*r, 1, 1);
    EXPECT_TRUE(tweens->isTweening(r));
    world->destroy(r);
    driver->step(2);
    EXPECT_FALSE(t.isActive());
}
