// Plays levels with the real girl, cat, triggers and lights: the stage
// scrolls at run speed, the girl hands triggers to the cat, and a simple
// hider sits wherever the furniture around her would hide her once the cat
// shows, presses fall switches, and walks on through tall furniture while a
// sweep goes on. No level may find her; a girl who never sits is found on
// every level with a search.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/Collider.h"
#include "game/run/Cat.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/CatCancelTrigger.h"
#include "game/run/DogActionTrigger.h"
#include "game/run/GameLayers.h"
#include "game/run/Girl.h"
#include "game/run/IAnimalManager.h"
#include "game/run/MoveShelter.h"
#include "game/run/ObjectFallSwitchFloor.h"
#include "game/run/RunLayout.h"
#include "game/run/SlipFloor.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "tests/game/stage/StageWorld.h"
#include "tests/support/CaseName.h"

namespace stage_test {
namespace {

class Hand : public IAnimalManager {
public:
    Cat* cat = nullptr;
    void BeginCatAction(CatActionTrigger& t) override { cat->BeginAction(t); }
    void CancelCatAction(CatCancelTrigger& t) override {
        if (cat->IsSearching()) cat->CancelAction(t);
    }
    void ShowDog(DogActionTrigger& t) override { t.Use(); }
};

struct Outcome {
    bool reachedGoal = false;
    bool found = false;
    int searches = 0;
    float seconds = 0;
};

class LevelPlay : public StageWorld {
protected:
    void build(int id) {
        auto& holder = world->createObject("StageMgr");
        holder.setPosition({0, RunLayout::FloorY, 0});
        mgr = holder.addComponent<StageMgr_Level>();
        mgr->Initialize(id);
        ASSERT_TRUE(mgr->stage) << errorText();
        eng::SceneObject* g = spawn("Templates/Girl");
        ASSERT_TRUE(g) << errorText();
        g->setPosition({0, RunLayout::FloorY, 0});
        eng::SceneObject* c = spawn("Templates/Cat");
        ASSERT_TRUE(c) << errorText();
        girl = g->getComponent<Girl>();
        cat = c->getComponent<Cat>();
        hand.cat = cat;
        girl->Initialize(&hand, id, nullptr);
        girl->ChangeAvatar();
        driver->step(1);
    }
    // The girl's box (size, offset) at her place x = 0 lies inside shelter outlines.
    bool covered(eng::Vec2 size, eng::Vec2 offset, float ahead = 0) {
        const float left = ahead + offset.x - size.x / 2;
        const float floor = RunLayout::FloorY;
        const float bottom = std::max(0.02f, offset.y - size.y / 2);
        const float top = offset.y + size.y / 2;
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 3; ++j) {
                eng::Vec2 p{left + size.x * i / 4.0f, floor + bottom + (top - bottom) * j / 3.0f};
                if (!physics->overlapPoint(p, eng::layerBit(GameLayers::Shelter))) return false;
            }
        }
        return true;
    }
    // How far the sitting cover reaches ahead of (and behind) her.
    float coverAhead(float step) {
        float d = 0;
        while (d < 4 && covered(girl->sitSize, girl->sitOffset, d + step)) d += step;
        return d;
    }
    // A rolling cart covers her: it drifts on, so sit at its front.
    bool underRollingCart() {
        eng::Vec2 p{girl->sitOffset.x, RunLayout::FloorY + girl->sitOffset.y};
        eng::Collider* c = physics->overlapPoint(p, eng::layerBit(GameLayers::Shelter));
        auto* m = c ? c->object().getComponent<MoveShelter>() : nullptr;
        return m && m->isMove && m->speed > 0;
    }
    bool onFallSwitch() {
        for (auto* s : world->findAll<ObjectFallSwitchFloor>()) {
            float x = s->object().position().x;
            if (!s->IsPushed() && std::fabs(x - girl->sitOffset.x) < 0.3f) return true;
        }
        return false;
    }

    // Plays until the goal or a find; `hides` false: she never sits.
    Outcome play(bool hides) {
        Outcome out;
        const float dt = driver->frameTime();
        bool sitting = false;
        float slide = 0, slideT = 1;
        bool wasSearching = false;
        float pressedAt = -10;
        cat->ImmediateHide();
        girl->BeginRun();
        for (int frame = 0; frame < 60 * 240; ++frame) {
            bool danger = cat->catState == CatState::Appear || cat->catState == CatState::Search;
            bool want = false;
            if (hides && danger) {
                // A sweeping beam (its angle turns) never stops by itself.
                bool sweeping = cat->IsSearching() && cat->FindAngle() != 0;
                if (sweeping && covered(girl->standSize, girl->standOffset) &&
                    covered(girl->standSize, girl->standOffset, 0.3f) && covered(girl->sitSize, girl->sitOffset, 0.3f)) {
                    want = false; // a sweep goes on: walk on behind the tall furniture
                } else {
                    bool here = covered(girl->sitSize, girl->sitOffset);
                    // Once the beam shows, any cover will do; before, pick a good spot.
                    if (here && !sitting && !cat->isEnableLight) {
                        // Sit in the middle of the cover, or at the front of a rolling cart.
                        float ahead = coverAhead(0.05f), behind = 0;
                        while (behind < 4 && covered(girl->sitSize, girl->sitOffset, -behind - 0.05f)) behind += 0.05f;
                        here = underRollingCart() ? ahead < 0.15f : ahead <= behind + 0.05f;
                    }
                    // Until the beam shows, keep to the front of a rolling cart.
                    if (here && sitting && !cat->isEnableLight && underRollingCart() && coverAhead(0.05f) > 0.3f)
                        here = false;
                    bool press = onFallSwitch();
                    if (press) pressedAt = out.seconds;
                    // Pressed a fall switch: wait for the blocks to land over her.
                    want = here || press || (sitting && out.seconds - pressedAt < 1.5f);
                }
            }
            if (want && !sitting && !girl->IsDash()) {
                girl->Hide();
                sitting = true;
                if (girl->IsSlipping()) slideT = 0;
            } else if (!want && sitting) {
                girl->BeginRun();
                sitting = false;
                slideT = 1;
            }
            float speed;
            if (sitting) {
                if (slideT < 1 && girl->IsSlipping()) {
                    slideT = std::min(1.0f, slideT + dt / 1.0f);
                    slide = SlipFloor::SlideSpeed(5, slideT);
                } else {
                    slide = 0;
                }
                speed = girl->FloorMoveSpeed() + slide;
            } else {
                speed = 5 * girl->MoveSpeedMagnification() + girl->FloorMoveSpeed();
            }
            mgr->Move(speed * dt);
            driver->step(1);
            out.seconds += dt;
            if (cat->IsSearching() && !wasSearching) ++out.searches;
            wasSearching = cat->IsSearching();
            if (std::getenv("PLAY_TRACE") && danger)
                std::printf("t=%.2f cat=%d sit=%d want=%d cov=%d lit=%d run=%d\n", out.seconds, static_cast<int>(cat->catState),
                            sitting, want, covered(girl->sitSize, girl->sitOffset), girl->IsBeFounding(), girl->IsRunning());
            if (cat->IsSearching() && girl->IsBeFounding()) {
                out.found = true;
                return out;
            }
            if (mgr->CheckGoal()) {
                out.reachedGoal = true;
                return out;
            }
        }
        return out;
    }

    StageMgr_Level* mgr = nullptr;
    Girl* girl = nullptr;
    Cat* cat = nullptr;
    Hand hand;
};

class EveryLevel : public LevelPlay, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, TheHiderReachesTheGoalUnfound) {
    build(GetParam());
    Outcome o = play(true);
    EXPECT_FALSE(o.found) << "found after " << o.seconds << " s";
    EXPECT_TRUE(o.reachedGoal) << o.seconds << " s";
    EXPECT_GE(o.searches, 2);
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_P(EveryLevel, AGirlWhoNeverSitsIsFound) {
    build(GetParam());
    Outcome o = play(false);
    EXPECT_TRUE(o.found);
}

// The hand-made ten and a spread of generated ones.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 24, 38, 47, 59, 66, 72, 85, 91, 100), testing_support::CaseName{});

} // namespace
} // namespace stage_test
