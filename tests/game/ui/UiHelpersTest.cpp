// The small presentation helpers: advert-button attention, badge bounce,
// toast, safe area, narrow-screen fitting and self-removing particles.
#include "tests/engine/ui/UiFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/ui/AniTool.h"
#include "game/ui/CanvasFitter.h"
#include "game/ui/CptToast.h"
#include "game/ui/EffectMgr.h"
#include "game/ui/ParticleDestroyer.h"
#include "game/ui/RedPoint.h"
#include "game/ui/SafeArea.h"

namespace {

// Fixture for the tests of small UI helpers that need a world, a canvas and a driver to step time,
// all inherited from the base fixture. The base SetUp runs first because the next line
// dereferences world, and the tween system is asked for before a test starts its first animation.
class Helpers : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng::TweenSystem::of(*world);
    }
};

// The button starts at a fifth of its size, so the waiting state (0.2) and the popped state (about
// 1) cannot be confused.
TEST_F(Helpers, TheAdvertButtonPopsInThenSquashesForeverUntilCancelled) {
    eng::SceneObject& btn = element("Ad", {});
    btn.setLocalScale({0.2f, 0.2f, 1});
    world->setTimeScale(0);  // it runs on real time
    AniTool::SetAdBtnAni(btn, 1.0f, 2.5f);
    EXPECT_TRUE(AniTool::HasAdBtnAni(btn));
    // 0.9 s falls short of the 1.0 passed in above and 0.9 + 0.45 = 1.35 s lies past it, so the
    // two steps bracket the pop.
    driver->stepSeconds(0.9);
    EXPECT_FLOAT_EQ(btn.localScale().x, 0.2f);  // still waiting
    driver->stepSeconds(0.45);                  // popped to about 1, the loop begins
    EXPECT_NEAR(btn.localScale().x, 1, 0.05);
    EXPECT_NEAR(btn.localScale().y, 1, 0.05);
    bool squashed = false;
    // Sampled frame by frame, since one sample could land at a moment when both axes are equal. A
    // single difference above 0.05 within the 60 frames is enough.
    for (int i = 0; i < 60; ++i) {
        frame();
        squashed = squashed || std::abs(btn.localScale().x - btn.localScale().y) > 0.05f;
    }
    EXPECT_TRUE(squashed);
    AniTool::CancelAdBtnAni(btn);
    EXPECT_FALSE(AniTool::HasAdBtnAni(btn));
    EXPECT_EQ(btn.localScale(), (eng::Vec3{1, 1, 1}));
    // Another second of running time shows that no leftover tween still writes to the scale after
    // the cancel.
    driver->stepSeconds(1);
    EXPECT_EQ(btn.localScale(), (eng::Vec3{1, 1, 1}));
    AniTool::CancelAdBtnAni(btn);  // nothing registered: nothing happens
}

// The result is from + (time − start) / (end − start) × (to − from). For the last row that is 10 +
// 1/2 × 10 = 15; a time of 15 on a 0 to 10 span gives 150, beyond the target.
TEST_F(Helpers, TimeLerpIsAnUnclampedRemap) {
    const float cases[][6] = {
        // time, start, end, from, to, expected
        {5, 0, 10, 0, 100, 50},
        {15, 0, 10, 0, 100, 150},
        {-5, 0, 10, 0, 100, -50},
        {3, 2, 4, 10, 20, 15},
    };
    for (auto& c : cases) EXPECT_FLOAT_EQ(AniTool::GetTimeLerp(c[0], c[1], c[2], c[3], c[4]), c[5]);
}

// One hop takes 0.6 s: at 0.3 s the badge is 10 above its home, at 0.6 s it is back on it.
TEST_F(Helpers, TheBadgeHopsFromWhereItFirstStoodAndRestsBetweenRounds) {
    eng::SceneObject& badge = element("Badge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 60}, {30, 30}});
    badge.setActive(false);
    badge.addComponent<RedPoint>();
    frame();
    const eng::Vec3 home = badge.localPosition();
    badge.setActive(true);
    driver->stepSeconds(0.3);
    EXPECT_NEAR(badge.localPosition().y, home.y + 10, 0.5f);
    driver->stepSeconds(0.3);
    EXPECT_NEAR(badge.localPosition().y, home.y, 0.5f);
    // This brings the clock to 2.1 s. Had the 0.6 s cycle gone on, the badge would be at its top
    // again (0.3, 0.9, 1.5, 2.1), so finding it at home proves the rest.
    driver->stepSeconds(1.5);  // six hops end on the ground, then the rest
    EXPECT_NEAR(badge.localPosition().y, home.y, 0.5f);
    driver->stepSeconds(0.15);
    EXPECT_NEAR(badge.localPosition().y, home.y, 0.5f);
    badge.setActive(false);
    // Moved by 7 while inactive: a restart that took the current place as its home would be off by
    // those 7 units.
    badge.setLocalPosition(home + eng::Vec3{0, 7, 0});
    badge.setActive(true);  // starts again from its first place
    EXPECT_NEAR(badge.localPosition().y, home.y, 1e-3);
}

// The sibling is created after the toast, so the toast is the last child only if SetActive moved
// it there. The steps to 1.9 s and 2.1 s bracket the default interval of 2 s.
TEST_F(Helpers, AToastHidesAfterItsTimeOnPhysicsSteps) {
    eng::SceneObject& t = element("Toast", {});
    element("Sibling", {});
    auto* toast = t.addComponent<CptToast>();
    t.setActive(false);
    toast->SetActive(true);
    EXPECT_TRUE(t.activeSelf());
    EXPECT_EQ(t.siblingIndex(), static_cast<int>(canvasObj->childCount()) - 1);  // drawn on top
    driver->stepSeconds(1.9);
    EXPECT_TRUE(t.activeSelf());
    driver->stepSeconds(0.2);
    EXPECT_FALSE(t.activeSelf());

    // A full second at time scale 0 is twice the 0.5 s interval, yet the toast must still be
    // shown. After that, 0.6 s at normal scale ends it.
    toast->SetActive(true, 0.5f);
    world->setTimeScale(0);  // no physics steps: the toast waits
    driver->stepSeconds(1);
    EXPECT_TRUE(t.activeSelf());
    world->setTimeScale(1);
    driver->stepSeconds(0.6);
    EXPECT_FALSE(t.activeSelf());

    t.setActive(true);  // shown some other way: its own interval
    EXPECT_FLOAT_EQ(toast->timer, 2);
    toast->SetActive(false, 0);
    frame();
    EXPECT_EQ(world->findObject("Toast"), nullptr);
}

TEST_F(Helpers, TheSafeAreaBecomesTheRectanglesAnchors) {
    // The safe rectangle is measured down from the top edge: 132 pixels are cut off above, 2106
    // remain, 102 are left below. Anchors count upwards, so min.y is 102/2340, about 0.044, and
    // max.y is 2208/2340, about 0.944.
    SafeArea::Device notch{{1080, 2340}, {0, 132, 1080, 2340 - 132 - 102}};
    eng::Vec2 min, max;
    SafeArea::AnchorsFor(notch, min, max);
    EXPECT_NEAR(min.x, 0, 1e-6);
    EXPECT_NEAR(min.y, 102.0f / 2340, 1e-6);
    EXPECT_NEAR(max.x, 1, 1e-6);
    EXPECT_NEAR(max.y, (2340.0f - 132) / 2340, 1e-6);

    // The query is in place before the component is added, so the component sees the notched
    // device in its first frame.
    SafeArea::deviceQuery = [notch] { return notch; };
    eng::SceneObject& area = element("Safe", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    area.addComponent<SafeArea>();
    frame();
    // The hook is static and outlives this test. It is cleared right after the frame so that later
    // tests do not inherit the notch.
    SafeArea::deviceQuery = nullptr;
    auto* rt = eng::RectTransform::of(area);
    EXPECT_NEAR(rt->anchorMin().y, 102.0f / 2340, 1e-6);
    EXPECT_NEAR(rt->anchorMax().y, (2340.0f - 132) / 2340, 1e-6);
}

TEST_F(Helpers, NarrowScreensMatchTheWidth) {
    // Long side over short side is about 1.78 for the first two sizes and 2.17 for the next two.
    // The latter count as narrow in either orientation, and an empty view does not.
    const std::pair<eng::Size2i, bool> cases[] = {
        {{750, 1334}, false}, {{1080, 1920}, false}, {{1080, 2340}, true}, {{2340, 1080}, true}, {{0, 0}, false}};
    for (auto [view, narrow] : cases) EXPECT_EQ(CanvasFitter::IsNarrow(view), narrow) << view.w << "x" << view.h;
    // This screen is 750×1334: the canvas keeps its own fitting.
    eng::SceneObject& o = world->createObject("Other");
    auto* c = o.addComponent<eng::Canvas>();
    o.addComponent<CanvasFitter>();
    EXPECT_EQ(c->matchMode(), eng::ScreenMatchMode::Expand);
}

// Uses its own world instead of the fixture's because it needs a different screen: 720×1600 has a
// ratio of about 2.22, well past the 1.78 that is not narrow.
TEST(HelpersNarrow, ACanvasOnATallPhoneFitsTheWidth) {
    eng::World world;
    world.addSystem(eng::RenderSystem::offscreen(720, 1600));
    eng::SceneObject& o = world.createObject("Canvas");
    // Kept inactive while the components are added, so the canvas and its fitter are both present
    // at activation.
    o.setActive(false);
    auto* c = o.addComponent<eng::Canvas>();
    o.addComponent<CanvasFitter>();
    o.setActive(true);
    EXPECT_EQ(c->matchMode(), eng::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(c->matchWidthOrHeight(), 0);
}

// Builds a system that does not loop, so its life has an end. The lifetime may be a plain number
// or a range, as MinMaxCurve accepts both.
eng::ParticleSystem* system(eng::SceneObject& o, float duration, eng::MinMaxCurve lifetime) {
    auto* ps = o.addComponent<eng::ParticleSystem>();
    ps->main.duration = duration;
    ps->main.looping = false;
    ps->main.startLifetime = lifetime;
    return ps;
}

TEST_F(Helpers, ParticleLifetimesCountEveryModeTrailsAndSubEmitters) {
    auto& a = world->createObject("A");
    auto* ps = system(a, 1, 2);
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(nullptr), 0);
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(ps), 3);
    // A range counts with its upper bound: 1 s of emission plus at most 4 s of life is 5.
    ps->main.startLifetime = eng::MinMaxCurve::between(1, 4);
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(ps), 5);
    ps->trails.enabled = true;
    // The trail time is added as seconds, giving 5.5. Taken as a fraction of the 4 s particle life
    // it would give 7.
    ps->trails.lifetime = 0.5f;
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(ps), 5.5f);

    auto& d = world->createObject("Death");
    auto* death = system(d, 0, 0.5f);
    auto& b = world->createObject("Birth");
    auto* birth = system(b, 2, 7);
    ps->subEmitters.enabled = true;
    // A death emitter starts when the parent's particles end, so its own 0 + 0.5 s comes on top of
    // 5.5.
    ps->subEmitters.emitters.push_back({death->ref<eng::ParticleSystem>(), eng::SubEmitterType::Death});
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(ps), 6);
    // A birth emitter runs alongside the parent: its 2 + 7 = 9 s is compared with the 6 s so far,
    // not added to it.
    ps->subEmitters.emitters.push_back({birth->ref<eng::ParticleSystem>(), eng::SubEmitterType::Birth});
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(ps), 9);  // the birth emitter outlasts the rest
    ps->subEmitters.emitters.push_back({death->ref<eng::ParticleSystem>(), eng::SubEmitterType::Manual});
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(ps), 9);
}

TEST_F(Helpers, AParticleObjectRemovesItselfWhenItsParticlesHaveDiedOut) {
    // A 1 s system of 0.8 s particles with a death sub-emitter of 0.5 s: 2.3 s.
    auto& fx = world->createObject("Fx");
    // Inactive until everything is wired, so the countdown starts at setActive(true) with the
    // sub-emitter and callback known.
    fx.setActive(false);
    auto* ps = system(fx, 1, 0.8f);
    auto& sub = fx.createChild("Sparks");
    auto* death = system(sub, 0, 0.5f);
    ps->subEmitters.enabled = true;
    ps->subEmitters.emitters.push_back({death->ref<eng::ParticleSystem>(), eng::SubEmitterType::Death});
    auto* destroyer = fx.addComponent<ParticleDestroyer>();
    int calls = 0;
    destroyer->SetCallback([&] { ++calls; });
    EXPECT_FLOAT_EQ(destroyer->LifeTime(), 2.3f);
    fx.setActive(true);
    // 2.25 s and then 2.35 s bracket the computed 2.3 s. The callback must have run exactly once
    // by the time the object is gone.
    driver->stepSeconds(2.25);
    EXPECT_NE(world->findObject("Fx"), nullptr);
    EXPECT_EQ(calls, 0);
    driver->stepSeconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world->findObject("Fx"), nullptr);
}

TEST_F(Helpers, RunEffectsCloseTogetherAndTheCelebrationReplaysOnS) {
    auto* input = world->addSystem(std::make_unique<eng::InputSystem>());
    auto& root = world->createObject("Effects");
    auto* fx = root.addComponent<EffectMgr>();
    std::vector<eng::ParticleSystem*> systems;
    // The creation order fixes the indices used for the three fields below.
    for (const char* n : {"Success", "TouchCoin", "Soon"}) {
        auto* ps = root.createChild(n).addComponent<eng::ParticleSystem>();
        ps->main.looping = false;
        ps->main.duration = 1;
        systems.push_back(ps);
    }
    fx->psSuccess = systems[0]->ref<eng::ParticleSystem>();
    fx->psTouchCoin = systems[1]->ref<eng::ParticleSystem>();
    fx->psSoon = systems[2]->ref<eng::ParticleSystem>();
    fx->SetCloseAll();
    for (auto* ps : systems) EXPECT_FALSE(ps->object().activeSelf());
    fx->Play_Success();
    EXPECT_TRUE(systems[0]->object().activeSelf());
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_FALSE(systems[1]->object().activeSelf());
    // Closed again first, so that the object being active at the end can come only from the key
    // press.
    fx->SetCloseAll();
    input->pressKey(eng::keyFromChar('s'));
    frame(2);
    EXPECT_TRUE(systems[0]->object().activeSelf());
}

}  // namespace
