// Every shipped level: each spot within a search's reach that hides the
// sitting girl from the lamp hides her over a stretch a person can hit —
// at least CoverMeter::kMinCoverSeconds at the speed she runs there, for
// wherever moving furniture swings during the search.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/run/BeltConveyorFloor.h"
#include "game/run/CoverMeter.h"
#include "game/run/DefaultShowFindTrigger.h"
#include "game/run/MoveShelter.h"
#include "game/run/PingPongMoveShelter.h"
#include "game/run/SinMoveShelter.h"
#include "game/run/SpeedChangeFloor.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "tests/game/run/LevelChecks.h"
#include "tests/game/run/StageWorld.h"

namespace stage_test {
namespace {

constexpr float kRunSpeed = 5;
constexpr float kReaction = 1.0f;  // as the content check: seconds left for seeing the cat and sitting

struct Cover {
    float from = 0, to = 0;  // her foot positions on the stage
    float seconds = 0;
};

class LevelCover : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        NewManager();
    }
    void NewManager() {
        if (mgr) world->destroyImmediate(&mgr->object());
        auto& holder = world->createObject("StageMgr");
        mgr = holder.addComponent<StageMgr_Level>();
        errors.clear();
    }

    // Each moving shelter at one end of its motion during a search of
    // `search` seconds (end 0 or 1), or back where it stood (restore).
    void Swing(int end, float search) {
        for (auto* m : world->findAll<MoveShelter>()) Shift(m->object(), end * m->speed * std::min(search, 3.0f));
        for (auto* p : world->findAll<PingPongMoveShelter>()) {
            const float now = PingPongMoveShelter::PingPong(p->totalTime, p->distance);
            Shift(p->object(), end == 0 ? -now : p->distance - now);
        }
        for (auto* s : world->findAll<SinMoveShelter>()) Shift(s->object(), (end == 0 ? -0.5f : 0.5f) * s->distance);
    }
    void Restore() {
        for (auto& [o, x] : homes) {
            eng::Vec3 p = o->position();
            p.x = x;
            o->setPosition(p);
        }
        physics->syncTransforms();
    }
    void Shift(eng::SceneObject& o, float dx) {
        auto it = std::find_if(homes.begin(), homes.end(), [&](const auto& h) { return h.first == &o; });
        if (it == homes.end()) it = homes.insert(homes.end(), {&o, o.position().x});
        eng::Vec3 p = o.position();
        p.x = it->second + dx;
        o.setPosition(p);
    }

    // The stretch around u hidden at both ends of every motion.
    CoverMeter::Stretch HiddenThroughSearch(float u, float search) {
        CoverMeter meter(*physics);
        CoverMeter::Stretch both{-1e9f, 1e9f};
        for (int end = 0; end <= 1; ++end) {
            Swing(end, search);
            physics->syncTransforms();
            const eng::Vec2 feet{u, 0};
            CoverMeter::Stretch s = meter.HiddenStretch(feet, feet + CoverMeter::kLampAtSearch, 4.0f, 0.02f);
            both.from = std::max(both.from, s.from);
            both.to = std::min(both.to, s.to);
            if (s.Length() <= 0) both = {};
        }
        Restore();
        return both;
    }

    // Her run speed with her sitting outline at foot position u: honey slows
    // her, a belt adds its own.
    float SpeedAt(float u) {
        const float left = u + CoverMeter::kSitOffset.x - CoverMeter::kSitSize.x / 2;
        const float right = left + CoverMeter::kSitSize.x;
        float magnification = 1, belt = 0;
        for (auto* c : world->findAll<eng::Collider>()) {
            eng::Bounds2D b = c->bounds();
            if (b.max().x <= left || b.min().x >= right) continue;
            if (auto* h = c->object().getComponent<SpeedChangeFloor>())
                magnification = std::min(magnification, h->SpeedMagnification());
            if (auto* m = c->object().getComponent<BeltConveyorFloor>()) belt = m->MoveSpeed();
        }
        return std::max(0.5f, kRunSpeed * magnification + belt);
    }

    // The hidden stretches within reach of the search of trigger t.
    std::vector<Cover> CoversOf(CatActionTrigger& t, float warning, float search) {
        std::vector<Cover> covers;
        const float x0 = t.object().position().x;
        const float reach = kRunSpeed * (warning - kReaction);
        for (float u = x0 + 0.5f; u <= x0 + reach; u += 0.1f) {
            CoverMeter::Stretch s = HiddenThroughSearch(u, search);
            if (s.Length() <= 0) continue;
            Cover c{u + s.from, u + s.to, 0};
            c.seconds = (c.to - c.from) / SpeedAt((c.from + c.to) / 2);
            covers.push_back(c);
            u = c.to + 0.05f;  // on past this stretch
        }
        return covers;
    }

    // Level n built on the floor line at height 0 with its furniture
    // settled; the problems, one line each.
    std::vector<std::string> CheckLevel(int n) {
        std::vector<std::string> problems;
        char name[32];
        std::snprintf(name, sizeof name, "level %d: ", n);
        mgr->Initialize(n);
        if (!mgr->stage || !errors.empty()) return {name + std::string("does not build: ") + errorText()};
        SettleFurniture(*world, *driver, *physics);
        homes.clear();
        for (auto* t : world->findAll<CatActionTrigger>()) {
            float warning = 0, search = 0;
            if (!SearchTiming(*t, warning, search)) continue;
            if (dynamic_cast<DefaultShowFindTrigger*>(t)) continue;  // a sweep is stood out in a tall row
            std::vector<Cover> covers = CoversOf(*t, warning, search);
            if (covers.empty()) problems.push_back(name + t->object().name() + ": no cover in reach");
            for (const Cover& c : covers) {
                if (c.seconds >= CoverMeter::kMinCoverSeconds) continue;
                char line[160];
                std::snprintf(line, sizeof line, "%s: cover at %.2f … %.2f lasts %.3f s", t->object().name().c_str(),
                              c.from, c.to, c.seconds);
                problems.push_back(name + std::string(line));
            }
        }
        return problems;
    }

    StageMgr_Level* mgr = nullptr;
    std::vector<std::pair<eng::SceneObject*, float>> homes;  // moved shelters and where they stood
};

TEST_F(LevelCover, EveryCoverInReachOfASearchIsWideEnoughForAPerson) {
    for (int n = 1; n <= 100; ++n) {
        for (const auto& p : CheckLevel(n)) ADD_FAILURE() << p;
        NewManager();
        driver->step(1);
    }
}

// The check itself, on one search whose only cover is a 1.2-wide stool
// (hidden over about 0.35 units) or a 2.4-wide bench (about 1.55): the stool
// is too narrow at run speed, but slow honey under it gives her the time;
// the bench is wide enough unless it sways far.
TEST_F(LevelCover, NarrowCoverIsCaughtAtTheSpeedSheRunsThere) {
    write("Levels/Parts/Stool.json", R"({"name": "Stool", "layer": 9, "components": [{"type": "Shelter"},
        {"type": "PolygonCollider2D", "points": [[-0.6,0],[0.6,0],[0.6,1.3],[-0.6,1.3]]}]})");
    write("Levels/Parts/Bench.json", R"({"name": "Bench", "layer": 9, "components": [{"type": "Shelter"},
        {"type": "PolygonCollider2D", "points": [[-1.2,0],[1.2,0],[1.2,1.3],[-1.2,1.3]]}]})");
    struct Case {
        const char* what;
        const char* under;  // the furniture and floors around x = 12
        bool narrow;
    };
    const Case cases[] = {
        {"a bench at run speed", R"({"template": "Levels/Parts/Bench", "position": [12, 0, 0]})", false},
        {"a stool at run speed", R"({"template": "Levels/Parts/Stool", "position": [12, 0, 0]})", true},
        {"a stool on slow honey", R"({"template": "Levels/Parts/Stool", "position": [12, 0, 0]},
            {"template": "Levels/Parts/Honey", "position": [12, 0, 0],
             "components": [{"type": "SpeedChangeFloor", "speedMagnification": 0.2}]})",
         false},
        {"a bench swaying far", R"({"template": "Levels/Parts/Bench", "position": [12, 0, 0],
             "components": [{"type": "SinMoveShelter", "distance": 1.2}]})",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("Levels/Level_007.json", std::string(R"({"name": "L", "components": [{"type": "Stage",
            "goal": "Front/Goal", "frontObjectParent": "Front", "middleObjectParent": "Middle",
            "presentPivot": "Front/Pivot"}], "children": [{"name": "Middle"}, {"name": "Front", "children": [
            {"name": "Pivot"}, {"name": "Goal", "position": [40, 0, 0]},
            {"name": "A", "template": "Levels/Parts/CatDefault", "position": [5, 0, 0]}, )") +
                                           c.under + "]}]}");
        std::vector<std::string> problems = CheckLevel(7);
        ASSERT_EQ(problems.size(), c.narrow ? 1u : 0u) << (problems.empty() ? "" : problems[0]);
        if (c.narrow) {
            EXPECT_NE(problems[0].find("level 7: A: cover at"), std::string::npos) << problems[0];
        }
        NewManager();
    }
}

}  // namespace
}  // namespace stage_test
