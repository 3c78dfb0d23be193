// Headless pictures of shipped levels, for looking at: each level is built
// the way the run builds it (stage manager on the floor line, the run's
// camera), scrolled to a few places and drawn by the software renderer.
// The pictures go to ${GAME_TEST_TMP}/level_shots.
#include <cstdio>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "game/run/Cat.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/Girl.h"
#include "game/run/RunLayout.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "tests/game/run/StageWorld.h"

namespace stage_test {
namespace {

constexpr float kCameraSize = 5.0f * 1.2173913f;

std::filesystem::path shotDir() {
    const char* base = std::getenv("GAME_TEST_TMP");
    std::filesystem::path dir = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    dir /= "level_shots";
    std::filesystem::create_directories(dir);
    return dir;
}

class LevelScreenshot : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        eng::SpriteLoader::setSvgScale(1334.0f / (2.0f * kCameraSize) / eng::SpriteLoader::kDefaultPixelsPerUnit);
        render = eng::RenderSystem::offscreen(750, 1334);
        ASSERT_TRUE(render);
        auto& cam = world->createObject("MainCamera");
        cam.setTag("MainCamera");
        cam.setPosition({RunLayout::CameraX, RunLayout::CameraY, -10});
        auto* c = cam.addComponent<eng::Camera>();
        c->setOrthographicSize(kCameraSize);
        freshManager();
    }
    // One stage at a time: the previous one goes with its manager.
    void freshManager() {
        if (mgr) world->destroyImmediate(&mgr->object());
        auto& holder = world->createObject("StageMgr");
        holder.setPosition({0, RunLayout::FloorY, 0});
        mgr = holder.addComponent<StageMgr_Level>();
    }
    void TearDown() override {
        render.reset();
        eng::SpriteLoader::setSvgScale(1);
        StageWorld::TearDown();
    }
    // Builds level `id`, then for each distance scrolls there and saves a picture.
    void shoot(int id, std::initializer_list<float> distances) {
        freshManager();
        mgr->Initialize(id);
        ASSERT_TRUE(mgr->stage) << errorText();
        driver->step(1);
        float at = 0;
        for (float d : distances) {
            mgr->Move(d - at);
            at = d;
            driver->step(1);
            render->render();
            char name[64];
            std::snprintf(name, sizeof name, "Level_%03d_at_%03d.png", id, static_cast<int>(d));
            ASSERT_TRUE(render->saveScreenshot(shotDir() / name));
            // Something was drawn: the frame is not one flat colour.
            eng::Color32 first = render->readPixel(10, 10);
            int differing = 0;
            for (int y = 0; y < 1334; y += 97) {
                for (int x = 0; x < 750; x += 53) differing += !(render->readPixel(x, y) == first);
            }
            EXPECT_GT(differing, 20) << name;
        }
        EXPECT_TRUE(errors.empty()) << errorText();
    }

    void save(const std::string& name) {
        render->render();
        ASSERT_TRUE(render->saveScreenshot(shotDir() / name));
    }
    // The level with the girl and the cat: running at the start, then sitting
    // at `hideAt` while the cat searches with the first trigger at or after
    // `triggerFrom`.
    void playScene(int id, float hideAt, float triggerFrom, bool tallCover = false) {
        mgr->Initialize(id);
        ASSERT_TRUE(mgr->stage) << errorText();
        eng::SceneObject* g = spawn("Templates/Girl");
        ASSERT_TRUE(g) << errorText();
        g->setPosition({0, RunLayout::FloorY, 0});
        eng::SceneObject* c = spawn("Templates/Cat");
        ASSERT_TRUE(c) << errorText();
        Girl* girl = g->getComponent<Girl>();
        Cat* cat = c->getComponent<Cat>();
        girl->ChangeAvatar();
        driver->step(2);
        girl->BeginRun();
        cat->ImmediateHide();
        driver->step(20);
        char name[64];
        std::snprintf(name, sizeof name, "Level_%03d_run.png", id);
        save(name);
        // The first trigger from triggerFrom on starts the cat; the girl sits at hideAt.
        CatActionTrigger* trigger = nullptr;
        float best = 1e9f;
        for (auto* t : world->findAll<CatActionTrigger>()) {
            float x = t->object().position().x;
            if (x >= triggerFrom && x < best) {
                best = x;
                trigger = t;
            }
        }
        ASSERT_TRUE(trigger);
        mgr->Move(hideAt);
        girl->Hide();
        cat->BeginAction(*trigger);
        ASSERT_TRUE(driver->stepUntil([&] { return cat->IsSearching(); }, 600));
        driver->step(20);
        std::snprintf(name, sizeof name, "Level_%03d_search.png", id);
        save(name);
        EXPECT_FALSE(girl->IsBeFounding()) << "hidden behind the shelter at " << hideAt;
        // Standing up there she is lit, unless the furniture is taller than she is.
        girl->BeginRun();
        driver->step(3);
        EXPECT_EQ(girl->IsBeFounding(), !tallCover) << "standing at " << hideAt;
        std::snprintf(name, sizeof name, "Level_%03d_standing.png", id);
        save(name);
    }

    std::unique_ptr<eng::RenderSystem> render;
    StageMgr_Level* mgr = nullptr;
};

TEST_F(LevelScreenshot, TutorialLevel) { shoot(1, {0, 10, 35, 69}); }

// Sitting at the tutorial's sofa while the cat searches, and in the open.
TEST_F(LevelScreenshot, TutorialSearchBehindTheSofa) { playScene(1, 12, 0); }
TEST_F(LevelScreenshot, MovingShelters) { playScene(3, 35, 20); }
TEST_F(LevelScreenshot, SweepInTheTallRow) { playScene(10, 35, 20, true); }
TEST_F(LevelScreenshot, GeneratedLevels) {
    shoot(37, {0, 30});
    shoot(77, {0, 40});
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {
// The goal: level 5 awards a level skin (the present box end), level 2 does not.
TEST_F(LevelScreenshot, GoalDecorations) {
    shoot(5, {75});
    shoot(2, {77});
}
}  // namespace
}  // namespace stage_test
