// Plays shipped levels through the real game: the run screen as the home
// screen opens it, its controller scrolling the stage, and a finger on the
// screen through the input system. A simple hider, independent of the level
// bot, holds the finger wherever the furniture around the girl would hide her
// once the cat shows, presses fall switches, and walks on through tall
// furniture while a sweep goes on. Sparrows are no cover: they fly off. No level may find her; a girl who never
// sits is found on every level with a search.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/Collider.h"
#include "game/run/Cat.h"
#include "game/run/GameLayers.h"
#include "game/run/MoveShelter.h"
#include "game/run/ObjectFallSwitchFloor.h"
#include "game/run/SparrowShelter.h"
#include "tests/game/run/LevelRunFixture.h"
#include "tests/support/CaseName.h"

namespace stage_test {
namespace {

struct Outcome {
    bool reachedGoal = false;
    bool found = false;
    int searches = 0;
    float seconds = 0;
};

class LevelPlay : public run_test::GameFixture {
protected:
    // Level `id` as a player reaches it: home, then the run screen.
    void start(int id) {
        launch();
        DataMgr::Data().stage = id;
        SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Level);
        ASSERT_TRUE(stepUntil([&] { return game() && game()->gameState == GameState::Running && girl() && cat(); }, 60))
            << errorText();
        char name[16];
        std::snprintf(name, sizeof name, "Level_%03d", id);
        ASSERT_TRUE(stage());
        ASSERT_EQ(stage()->object().name(), name) << "the run built another level";
    }

    Gaming_Level* game() const { return world->findFirst<Gaming_Level>(); }
    Girl* girl() const { return game() ? game()->girl.get() : nullptr; }
    Cat* cat() const { return game() ? game()->cat.get() : nullptr; }
    Stage* stage() const { return game() && game()->stageMgr ? game()->stageMgr->stage.get() : nullptr; }
    eng::PhysicsWorld& physics() const { return eng::PhysicsWorld::of(*world); }

    // The girl's box (size, offset), moved `ahead` along the floor, lies inside shelter outlines.
    bool covered(eng::Vec2 size, eng::Vec2 offset, float ahead = 0) const {
        const eng::Vec3 at = girl()->object().position();
        const float left = at.x + ahead + offset.x - size.x / 2;
        const float bottom = std::max(0.02f, offset.y - size.y / 2);
        const float top = offset.y + size.y / 2;
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 3; ++j) {
                eng::Vec2 p{left + size.x * i / 4.0f, at.y + bottom + (top - bottom) * j / 3.0f};
                // Sparrows fly off when the cat comes: never cover.
                eng::Collider* c = physics().overlapPoint(p, eng::layerBit(GameLayers::Shelter));
                if (!c || c->object().getComponentInParent<SparrowShelter>()) return false;
            }
        }
        return true;
    }
    // How far the sitting cover reaches ahead of her (or behind, with a negative step).
    float coverAlong(float step) const {
        float d = 0;
        while (d < 4 && covered(girl()->sitSize, girl()->sitOffset, (d + std::fabs(step)) * (step > 0 ? 1 : -1)))
            d += std::fabs(step);
        return d;
    }
    // A rolling cart covers her: it drifts on, so sit at its front.
    bool underRollingCart() const {
        const eng::Vec3 at = girl()->object().position();
        eng::Vec2 p{at.x + girl()->sitOffset.x, at.y + girl()->sitOffset.y};
        eng::Collider* c = physics().overlapPoint(p, eng::layerBit(GameLayers::Shelter));
        auto* m = c ? c->object().getComponent<MoveShelter>() : nullptr;
        return m && m->isMove && m->speed > 0;
    }
    std::string shelterName() const {
        const eng::Vec3 at = girl()->object().position();
        eng::Collider* c = physics().overlapPoint({at.x + girl()->sitOffset.x, at.y + girl()->sitOffset.y},
                                                  eng::layerBit(GameLayers::Shelter));
        return c ? c->object().name() : "-";
    }
    bool onFallSwitch() const {
        const float gx = girl()->object().position().x + girl()->sitOffset.x;
        for (auto* s : world->findAll<ObjectFallSwitchFloor>()) {
            if (!s->IsPushed() && std::fabs(s->object().position().x - gx) < 0.3f) return true;
        }
        return false;
    }

    // Whether the hider wants the finger down this frame.
    bool wantsDown(bool sitting, float now, float& pressedAt) const {
        Cat& c = *cat();
        const bool danger = c.catState == CatState::Appear || c.catState == CatState::Search;
        if (!danger) return false;
        // A sweeping beam (its angle turns) never stops by itself: walk on behind tall furniture.
        const bool sweeping = c.IsSearching() && c.FindAngle() != 0;
        const Girl& g = *girl();
        if (sweeping && covered(g.standSize, g.standOffset) && covered(g.standSize, g.standOffset, 0.3f) &&
            covered(g.sitSize, g.sitOffset, 0.3f))
            return false;
        bool here = covered(g.sitSize, g.sitOffset);
        // Once the beam shows, any cover will do; before, pick a good spot.
        if (here && !sitting && !c.isEnableLight) {
            const float ahead = coverAlong(0.05f), behind = coverAlong(-0.05f);
            here = underRollingCart() ? ahead < 0.15f : ahead <= behind + 0.05f;
        }
        // Until the beam shows, keep to the front of a rolling cart.
        if (here && sitting && !c.isEnableLight && underRollingCart() && coverAlong(0.05f) > 0.3f) here = false;
        const bool press = onFallSwitch();
        if (press) pressedAt = now;
        // Pressed a fall switch: wait for the blocks to land over her.
        return here || press || (sitting && now - pressedAt < 1.5f);
    }

    // Plays until the goal or a find; `hides` false: the finger never touches.
    Outcome play(bool hides) {
        Outcome out;
        bool down = false, wasSearching = false;
        float pressedAt = -10;
        for (int frame = 0; frame < 60 * 240; ++frame) {
            const GameState s = game()->gameState;
            if (s == GameState::Found) {
                out.found = true;
                return out;
            }
            if (s == GameState::Goal) {
                out.reachedGoal = true;
                return out;
            }
            // The first level's tutorial holds the game still until she sits.
            const bool tutorialWaits = world->time().timeScale == 0;
            bool want = hides && (tutorialWaits || wantsDown(down, out.seconds, pressedAt));
            if (want && !down && girl()->IsDash()) want = false;  // a dash carries her on
            if (want != down) {
                if (want)
                    input().pressPointer({375, 900});
                else
                    input().releasePointer();
                down = want;
            }
            step();
            out.seconds += world->time().deltaTime();
            if (std::getenv("PLAY_TRACE") && (cat()->catState == CatState::Appear || cat()->IsSearching()))
                std::printf("t=%.2f %s cat=%d down=%d sit=%d cov=%d lit=%d x=%.2f\n", out.seconds,
                            shelterName().c_str(), static_cast<int>(cat()->catState), down, !girl()->IsRunning(),
                            covered(girl()->sitSize, girl()->sitOffset), girl()->IsBeFounding(),
                            girl()->object().position().x);
            if (cat()->IsSearching() && !wasSearching) ++out.searches;
            wasSearching = cat()->IsSearching();
        }
        return out;
    }
};

class EveryLevel : public LevelPlay, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, TheHiderReachesTheGoalUnfound) {
    start(GetParam());
    Outcome o = play(true);
    EXPECT_FALSE(o.found) << "found after " << o.seconds << " s";
    EXPECT_TRUE(o.reachedGoal) << o.seconds << " s";
    EXPECT_GE(o.searches, 2);
    EXPECT_TRUE(errors.empty()) << errorText();
}

// The hand-made ten and a spread of generated ones.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 24, 38, 47, 59, 66, 72, 85, 91, 100),
                         testing_support::CaseName{});

}  // namespace
}  // namespace stage_test
