// A level file that does not load (cut short, or a field of the wrong kind),
// in an extra content folder searched first as `--assets` adds one: the run
// says so in the player's language and goes home, and the stage is not counted.
#include "tests/game/run/LevelRunFixture.h"

#include "engine/ui/Text.h"
#include "game/ui/CptToast.h"
#include "game/ui/LanguageMgr.h"

namespace run_test {
namespace {

class UnplayableLevel : public LevelRunFixture {};

TEST_F(UnplayableLevel, ABrokenLevelShowsAMessageAndGoesHomeWithoutCountingTheStage) {
    const std::string good = levelJson(10, {});
    struct Case {
        const char* what;
        std::string level3;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"a field of the wrong kind",
         [&] {
             std::string s = good;
             s.replace(s.find(R"("goal": "Front/Goal")"), 20, R"("goal": 42)");
             return s;
         }()},
    };
    // The first level, played in its place before, is short enough to be won at once.
    write("Levels/Level_001.json", good);
    launch();
    for (const auto& c : cases) {
        errors.clear();
        write("Levels/Level_003.json", c.level3);
        DataMgr::Data().stage = 3;
        DataMgr::SaveAll();
        SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Level);
        bool entered = false, ran = false;
        std::string message;
        const bool home = stepUntil(
            [&] {
                if (Gaming_Level* g = game()) {
                    entered = true;
                    ran = ran || g->gameState != GameState::Title;
                }
                if (CptToast* t = world->findFirst<CptToast>()) {
                    if (auto* text = t->object().getComponentInChildren<eng::Text>()) message = text->text();
                }
                return entered && activeScene() == "Home";
            },
            8 * 60);
        EXPECT_EQ(DataMgr::Data().stage, 3) << c.what;
        DataMgr::UnloadForTests();  // what was saved
        EXPECT_EQ(DataMgr::Data().stage, 3) << c.what;
        EXPECT_FALSE(ran) << c.what;
        EXPECT_TRUE(home) << c.what;
        EXPECT_EQ(message, "This level could not be loaded.") << c.what;
        EXPECT_EQ(message, LanguageMgr::GetWordUI("levelLoadFailed"));
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors.front().find("Levels/Level_003"), std::string::npos) << errors.front();
    }
}

}  // namespace
}  // namespace run_test
