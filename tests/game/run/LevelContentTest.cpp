// Every shipped level, built the way the run builds it: it loads without an
// error, has its goal far enough out, and every cat search in it can be
// survived by sitting (or, for a sweep, standing) wholly inside shelter
// outlines that the girl reaches at run speed before the light settles.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "game/run/BeltConveyorFloor.h"
#include "game/run/CatCancelTrigger.h"
#include "game/run/DashFloor.h"
#include "game/run/DefaultShowFindTrigger.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/EaseInShowTrigger.h"
#include "game/run/GameLayers.h"
#include "game/run/Girl.h"
#include "game/run/MoveShelter.h"
#include "game/run/PingPongMoveShelter.h"
#include "game/run/SensorFallShelter.h"
#include "game/run/ShelterSwitchFloor.h"
#include "game/run/SinMoveShelter.h"
#include "game/run/SparrowShelter.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "game/run/StopFeintTrigger.h"
#include "game/run/StopShowTrigger.h"
#include "game/run/SwitchFloor.h"
#include "tests/game/run/LevelChecks.h"
#include "tests/game/run/StageWorld.h"
#include "tests/support/CaseName.h"

namespace stage_test {
namespace {

constexpr float kRunSpeed = 5;
constexpr float kReaction = 1.0f;  // seconds left for seeing the cat and sitting

class LevelContent : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        auto& holder = world->createObject("StageMgr");
        mgr = holder.addComponent<StageMgr_Level>();
        // The girl's own boxes, as the shipped girl has them.
        eng::SceneObject* g = spawn("Templates/Girl");
        ASSERT_NE(g, nullptr) << errorText();
        Girl* girl = g->getComponent<Girl>();
        ASSERT_NE(girl, nullptr);
        sitSize = girl->sitSize;
        sitOffset = girl->sitOffset;
        standSize = girl->standSize;
        standOffset = girl->standOffset;
        world->destroyImmediate(g);
        errors.clear();
    }

    // Every sample point of the girl's box (size, offset) with her feet at
    // stage x lies inside shelter outlines. The floor hides what is below 0.02.
    bool covered(float x, eng::Vec2 size, eng::Vec2 offset) {
        const float left = x + offset.x - size.x / 2;
        const float bottom = std::max(0.02f, offset.y - size.y / 2);
        const float top = offset.y + size.y / 2;
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 3; ++j) {
                eng::Vec2 p{left + size.x * i / 4.0f, bottom + (top - bottom) * j / 3.0f};
                if (!physics->overlapPoint(p, eng::layerBit(GameLayers::Shelter))) return false;
            }
        }
        return true;
    }
    // Whether a floor that moves her or stops her sitting lies under the sitting box at x.
    bool movingFloorUnder(float x) {
        const float left = x + sitOffset.x - sitSize.x / 2, right = left + sitSize.x;
        for (auto* c : world->findAll<eng::Collider>()) {
            eng::SceneObject& o = c->object();
            if (!o.getComponent<BeltConveyorFloor>() && !o.getComponent<DashFloor>()) continue;
            eng::Bounds2D b = c->bounds();
            if (b.max().x > left && b.min().x < right) return true;
        }
        return false;
    }
    // Moves every moving shelter to where its motion takes it during a search
    // of `search` seconds (or back, with sign -1).
    void swing(float sign, float search) {
        for (auto* m : world->findAll<MoveShelter>()) shift(m->object(), sign * m->speed * std::min(search, 3.0f));
        for (auto* p : world->findAll<PingPongMoveShelter>()) shift(p->object(), sign * p->distance);
        for (auto* s : world->findAll<SinMoveShelter>()) shift(s->object(), sign * s->distance * 0.5f);
        physics->syncTransforms();
    }
    static void shift(eng::SceneObject& o, float dx) {
        eng::Vec3 p = o.position();
        p.x += dx;
        o.setPosition(p);
    }

    // Builds level n on the floor line at height 0, lands every fall, and
    // checks each search; the problems found, one line each.
    std::vector<std::string> checkLevel(int n) {
        std::vector<std::string> problems;
        auto fail = [&](const std::string& what) { problems.push_back("level " + std::to_string(n) + ": " + what); };
        char path[32];
        std::snprintf(path, sizeof path, "Levels/Level_%03d", n);
        if (!eng::Resources::load<eng::Template>(path)) {
            fail(std::string(path) + " is missing");
            return problems;
        }
        mgr->Initialize(n);
        if (!mgr->stage || !errors.empty()) {
            fail("does not build: " + errorText());
            return problems;
        }
        Stage& stage = *mgr->stage;
        if (stage.object().name() != std::string(path).substr(7))
            fail("built " + stage.object().name() + " instead of its own file");
        if (!stage.Goal() || stage.stageLength < 30) fail("no goal, or the goal is too close");
        if (!stage.frontObjectParent || !stage.middleObjectParent) fail("no playfield or middle parent");

        SettleFurniture(*world, *driver, *physics);

        int searches = 0;
        for (auto* t : world->findAll<CatActionTrigger>()) {
            float warning = 0, search = 0;
            if (!SearchTiming(*t, warning, search)) continue;
            ++searches;
            const float x0 = t->object().position().x;
            const float reach = kRunSpeed * (warning - kReaction);
            bool sweep = dynamic_cast<DefaultShowFindTrigger*>(t) != nullptr;
            // No dash pad just before: she could not sit while it carries her.
            for (auto* d : world->findAll<DashFloor>()) {
                float dx = x0 - d->object().position().x;
                if (dx > 0 && dx < 12) fail(t->object().name() + ": a dash pad just before it");
            }
            bool safe = false;
            for (float u = x0 + 0.5f; u <= x0 + reach && !safe; u += 0.05f) {
                if (sweep) {
                    // Standing hidden on the cancel area ends the search at once.
                    bool onCancel = false;
                    for (auto* c : world->findAll<CatCancelTrigger>()) {
                        auto* box = c->getComponent<eng::BoxCollider2D>();
                        if (!box) continue;
                        eng::Bounds2D b = box->bounds();
                        const float left = u + standOffset.x - standSize.x / 2;
                        onCancel = onCancel || (b.min().x < left + standSize.x && b.max().x > left);
                    }
                    safe = onCancel && covered(u, standSize, standOffset);
                } else if (!movingFloorUnder(u) && covered(u, sitSize, sitOffset)) {
                    swing(1, search);
                    safe = covered(u, sitSize, sitOffset);
                    swing(-1, search);
                }
            }
            if (!safe) fail(t->object().name() + " at " + std::to_string(x0) + ": no cover in reach");
        }
        if (searches < 2) fail("fewer than two searches");
        return problems;
    }
    void rebuildManager() {
        world->destroyImmediate(&mgr->object());
        auto& holder = world->createObject("StageMgr");
        mgr = holder.addComponent<StageMgr_Level>();
        errors.clear();
    }

    StageMgr_Level* mgr = nullptr;
    eng::Vec2 sitSize, sitOffset, standSize, standOffset;
};

class EveryShippedLevel : public LevelContent, public ::testing::WithParamInterface<int> {};

// Hand-made 1-10 and generated 11-100, one case each so they run side by side.
TEST_P(EveryShippedLevel, LoadsAndEverySearchCanBeSurvived) {
    for (const auto& p : checkLevel(GetParam())) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedLevel, ::testing::Range(1, 101), testing_support::CaseName{});

// The check itself: a search with nothing to hide behind in reach, or with
// a belt under the only cover, is caught.
TEST_F(LevelContent, ASearchWithoutReachableCoverIsCaught) {
    const std::string head = R"({"name": "Level_007", "components": [{"type": "Stage", "goal": "Front/Goal",
        "frontObjectParent": "Front", "middleObjectParent": "Middle", "presentPivot": "Front/Pivot"}],
      "children": [{"name": "Middle"}, {"name": "Front", "children": [
        {"name": "Pivot"}, {"name": "Goal", "position": [60, 0, 0]},
        {"name": "A", "template": "Levels/Parts/CatDefault", "position": [5, 0, 0]},
        {"name": "B", "template": "Levels/Parts/CatDefault", "position": [30, 0, 0]},)";
    // Cover for A at 12; B's only sofa lies too far (reach is 5 · (4 − 1) = 15).
    write("Levels/Level_007.json", head + R"(
        {"template": "Levels/Parts/Sofa", "position": [12, 0, 0]},
        {"template": "Levels/Parts/Sofa", "position": [47, 0, 0]}]}]})");
    auto far = checkLevel(7);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_NE(far[0].find("B at"), std::string::npos) << far[0];
    rebuildManager();
    // Now B has a sofa in reach, but it stands on a belt.
    write("Levels/Level_007.json", head + R"(
        {"template": "Levels/Parts/Sofa", "position": [12, 0, 0]},
        {"template": "Levels/Parts/Sofa", "position": [38, 0, 0]},
        {"template": "Levels/Parts/Belt", "position": [37, 0, 0]},
        {"template": "Levels/Parts/Belt", "position": [39, 0, 0]}]}]})");
    EXPECT_EQ(checkLevel(7).size(), 1u);
    rebuildManager();
    write("Levels/Level_007.json", head + R"(
        {"template": "Levels/Parts/Sofa", "position": [12, 0, 0]},
        {"template": "Levels/Parts/Sofa", "position": [38, 0, 0]}]}]})");
    EXPECT_TRUE(checkLevel(7).empty());
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

// A broken level file is named in one clear error (and the first level plays instead).
TEST_F(LevelContent, ABrokenLevelIsReportedOnceByItsFile) {
    struct Case {
        const char* what;
        const char* json;
    };
    const Case cases[] = {
        {"unknown component", R"({"name": "Level_042", "components": [{"type": "Stage", "goal": "Front/Goal",
            "frontObjectParent": "Front", "middleObjectParent": "Middle"}], "children": [{"name": "Middle"},
            {"name": "Front", "children": [{"name": "Goal", "position": [40, 0, 0]},
            {"name": "Odd", "components": [{"type": "FlyingCarpetShelter"}]}]}]})"},
        {"no goal", R"({"name": "Level_042", "components": [{"type": "Stage",
            "frontObjectParent": "Front", "middleObjectParent": "Middle"}], "children": [{"name": "Middle"},
            {"name": "Front", "children": [{"template": "Levels/Parts/Sofa", "position": [10, 0, 0]}]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("Levels/Level_042.json", c.json);
        mgr->Initialize(42);
        ASSERT_EQ(errors.size(), 1u) << errorText();
        EXPECT_NE(errors[0].find("Levels/Level_042"), std::string::npos) << errors[0];
        ASSERT_TRUE(mgr->stage);
        EXPECT_EQ(mgr->stage->object().name(), "Level_001") << "the first level plays instead";
        rebuildManager();
    }
}

}  // namespace
}  // namespace stage_test
