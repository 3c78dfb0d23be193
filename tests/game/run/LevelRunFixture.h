#pragma once
// The level run with the real game around it: launch, home, then the scene
// "Gaming_Level" on the test's own levels and cat.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/run/Cat.h"
#include "game/run/Gaming_Level.h"
#include "game/run/Girl.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "tests/game/run/RunContent.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {

class LevelRunFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        write("Cat/Prefab/Cat_Tabby.json", kCatTemplate);
        write("Sprites/test_beam.svg", kBeamSvg);
        for (const auto& row : BgSheetMgr::GetDataS_Level()) {
            write("bg/" + row->templateName + ".json", R"({"name": "Bg", "components": [{"type": "Background"}]})");
            write("begin/" + row->templateName + "_Start.json", R"({"name": "Start"})");
            write("target/" + row->templateName + "_End.json", R"({"name": "End"})");
        }
        write("target/Room_presentBox_End.json", R"({"name": "PresentBoxEnd"})");
        write("Templates/Gift.json", R"({"name": "Present", "layer": 11, "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6], "offset": [0, 0.3]}]})");
        write("Templates/Gift_UI.json", R"({"name": "PresentUI", "components": [{"type": "RectTransform"}]})");
        write("Levels/Level_001.json", levelJson(200, {}));
    }

    // Starts level `stage` (its template written first) from the home screen's path.
    void startLevel(int stage, const std::string& level) {
        write(Stage::TemplatePath(stage) + ".json", level);
        launch();
        DataMgr::Data().stage = stage;
        SceneMgr::Ins()->LoadScene(GameScenes::Gaming_Level);
        ASSERT_TRUE(stepUntil([&] { return game() && game()->gameState == GameState::Running; }, 30)) << errorText();
    }
    // Waits for the cat's first hide: the stage begins and the girl runs.
    void waitForRun() {
        ASSERT_TRUE(stepUntil([&] { return girl() && girl()->IsRunning(); }, 60));
    }

    Gaming_Level* game() const { return world->findFirst<Gaming_Level>(); }
    Girl* girl() const { return game() ? game()->girl.get() : nullptr; }
    Cat* cat() const { return game() ? game()->cat.get() : nullptr; }
    Stage* stage() const { return game() && game()->stageMgr ? game()->stageMgr->stage.get() : nullptr; }
    float goalX() const { return stage()->Goal()->position().x; }
    // The x of a playfield object of the stage, by name.
    float xOf(const std::string& name) const {
        eng::SceneObject* o = stage()->frontObjectParent->find(name);
        return o ? o->position().x : 1e9f;
    }
    // The world moves by this much until the named object reaches `x`.
    bool runUntilAt(const std::string& name, float x, int maxFrames = 2000) {
        return stepUntil([&] { return xOf(name) <= x; }, maxFrames);
    }
    float timeScale() const { return world->time().timeScale; }

    // The finger on the stage, away from every button.
    void hold() { input().pressPointer({375, 900}); }
    void release() { input().releasePointer(); }
};

}  // namespace run_test
