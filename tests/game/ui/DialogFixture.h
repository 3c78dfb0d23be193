/*
 * Launches the whole game in a fresh World for each test and takes it down again, so that dialogs
 * can be driven frame by frame without a window. SetUp clears the static state left by earlier
 * tests, boots the game and switches to the DevSetting screen, over which the tests open their
 * dialogs. Time moves only when a test calls frames or seconds, so queued dialogs and scene loads
 * need a few steps before they can be looked up. Logged errors are caught by a log sink and kept
 * in `errors`, where tests count them or expect none.
 */
#pragma once
// The game as launched (start object with its managers, the Home screen, the
// software renderer, the desktop advert simulation) for the dialog tests,
// with helpers to step time, find what is on screen and read the event log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "game/ads/EventLog.h"
#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/base/OverwrapDialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/SkinData.h"
#include "game/run/Gaming_Level.h"
#include "game/ui/BtnBackMgr.h"

namespace dialog_test {

// The queues and the cache are static and survive the World, so this is needed on both sides of a
// launch.
inline void resetQueues() {
    DialogManager::ResetAll();
    OverwrapDialogManager::ResetAll();
    LocalCacheMgr::Clear();
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages that are logged once per key would otherwise stay silent if an earlier test in
        // the same process had already caused them.
        eng::Log::resetOnceKeys();
        // The sink refers to this fixture, so TearDown must put the old one back before the
        // fixture dies. Lower levels are dropped; errors also go to stderr to be seen in the test
        // output.
        oldSink_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Error) return;
            errors.push_back(m);
            std::fprintf(stderr, "logged error: %s\n", m.c_str());
        });
        resetQueues();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        Gaming_Level::flagRevivedByRv = false;
        // Dialogs open over the plain developer screen, not the real Home.
        SceneMgr::loadHomeOnCreate = false;
        bootGame();
        ASSERT_NE(SceneMgr::Ins(), nullptr);
        SceneMgr::Ins()->LoadScene(GameScenes::DevSetting);
        // The scene switch needs frames to take effect, so the active scene is checked only after
        // these steps.
        driver->step(3);
        ASSERT_TRUE(world->activeScene() && world->activeScene()->name() == "DevSetting");
    }
    void TearDown() override {
        // Driver and boot were built on the World and go before it. The queues are cleared after
        // it, so that nothing its scenes leave behind while being destroyed reaches the next test.
        driver.reset();
        boot.reset();
        world.reset();
        resetQueues();
        BtnBackMgr::SetGenericAction({});
        SceneMgr::loadHomeOnCreate = true;
        // Put back last, so that errors logged during the teardown still reach this fixture's
        // sink.
        eng::Log::setSink(oldSink_);
    }

    // A new World with the game launched in it, drawing offscreen.
    void bootGame() {
        world = std::make_unique<eng::World>();
        GameBootOptions options;
        options.offscreen = true;
        boot = std::make_unique<GameBoot>(*world, options);
        ASSERT_TRUE(boot->launch());
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }
    void frames(int n = 1) { driver->step(n); }
    void seconds(double s) { driver->stepSeconds(s); }
    bool loaded(const char* scene) const { return world->findScene(scene) != nullptr; }
    template <class T>
    T* find() const {
        return world->findFirst<T>();
    }
    // An object of a loaded scene by its path from the scene's root.
    eng::SceneObject* object(const std::string& path) const {
        // "DevSetting/Buttons/AddCoins" is split at the first slash: the World finds the root
        // "DevSetting", which then looks up "Buttons/AddCoins" below itself. A path without a
        // slash names the root alone, and an unknown root gives null.
        auto slash = path.find('/');
        eng::SceneObject* root = world->findObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    eng::Button* button(const std::string& path) const {
        eng::SceneObject* o = object(path);
        // Null both for an unknown path and for an object that has no Button.
        return o ? o->getComponent<eng::Button>() : nullptr;
    }
    bool shown(const std::string& path) const {
        eng::SceneObject* o = object(path);
        // False as well when the object is active but one of its parents is not.
        return o && o->activeInHierarchy();
    }
    // Advert requests of that reason in the event log.
    static int adRequests(const std::string& reason) {
        int n = 0;
        for (const auto& line : EventLog::ReadAll()) {
            // Lines without an event count as an empty name and are passed over. `properties` is
            // checked for first because it is indexed directly afterwards.
            if (line.value("event", "") == "vesta_ad_request" && line.contains("properties") &&
                line["properties"].value("scene", "") == reason)
                ++n;
        }
        return n;
    }
    static int events(const std::string& event, const std::string& name) {
        int n = 0;
        for (const auto& line : EventLog::ReadAll()) {
            if (line.value("event", "") == event && line.contains("properties") &&
                line["properties"].value("name", "") == name)
                ++n;
        }
        return n;
    }
    static std::shared_ptr<const SkinData> skin(int id, const char* name, ObtainType type, int value = 0) {
        auto s = std::make_shared<SkinData>();
        // Only these four fields are filled in; the others keep the defaults of SkinData.
        s->id = id;
        s->name = name;
        s->obtainType = static_cast<int>(type);
        s->value = value;
        return s;
    }
    static std::filesystem::path screenshotDir() {
        const char* base = std::getenv("GAME_TEST_TMP");
        // An unset and an empty variable both lead to the system's temporary folder.
        std::filesystem::path dir =
            base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        dir /= "dialog_screens";
        std::filesystem::create_directories(dir);
        return dir;
    }
    int errorsContaining(const std::string& what) const {
        int n = 0;
        // Adds one for each message that contains the text, however often the text occurs in it.
        for (auto& e : errors) n += e.find(what) != std::string::npos;
        return n;
    }

    std::unique_ptr<eng::World> world;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessDriver> driver;
    std::vector<std::string> errors;

private:
    eng::Log::Sink oldSink_;
};

}  // namespace dialog_test
