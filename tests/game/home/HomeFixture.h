/*
 * SetUp() installs the log and URL recorders, resets static game state and registers the vibration
 * recorder before a world exists, so a test can seed preferences or save data and then call
 * launch(). That builds the world, the boot object over it and the driver that steps its frames,
 * in that order; helpers that tap, wait, take pictures or look objects up work through these three
 * and need launch() first. Game state held in statics outlives a world, so TearDown() resets it
 * again once the world is gone. relaunch() drops loaded data and reads back what was stored.
 */
#pragma once
// The game launched onto its real Home screen, drawing offscreen, with the
// pointer driven like a finger. Vibration and the browser are recording fakes
// (the device services cannot run here).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/OpenUrl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/EventLog.h"
#include "game/app/GameBoot.h"
#include "game/base/DevConfig.h"
#include "game/base/DialogManager.h"
#include "game/base/OverwrapDialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PackedTime.h"
#include "game/home/BtnActivity.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/BtnShop.h"
#include "game/home/BtnSkin.h"
#include "game/home/MenuHome.h"
#include "game/home/PanelSwitchMode.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/IVibrationPlayer.h"
#include "tests/game/e2e/ScreenCheck.h"

namespace home_test {

// What a vibration service would have been asked.
struct RecordingVibration : IVibrationPlayer {
    std::vector<std::string> calls;
    void PlayVibrationOnce() override { calls.push_back("once"); }
    void PlayVibrationOnceStrong() override { calls.push_back("onceStrong"); }
    void PlayVibrationOnceWeak() override { calls.push_back("onceWeak"); }
    void PlayVibrationDoubleStrong() override { calls.push_back("doubleStrong"); }
    void PlayVibrationDoubleWeak() override { calls.push_back("doubleWeak"); }
    void PlayVibrationTriple() override { calls.push_back("triple"); }
};

class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::resetOnceKeys();
        // Keeps errors and warnings and drops other levels. The lambda holds this, so TearDown()
        // must put the old sink back before the fixture dies.
        oldSink_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
            if (l == eng::LogLevel::Warning) warnings.push_back(m);
        });
        resetStatics();
        IVibrationPlayer::Set(&vibration);
        eng::setUrlOpener([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Taken down in reverse of launch(), since boot and driver were built on the world. The
        // statics are reset afterwards, so that anything written during destruction is reset too.
        driver.reset();
        boot.reset();
        world.reset();
        resetStatics();
        IVibrationPlayer::Clear(&vibration);
        eng::setUrlOpener(nullptr);
        BtnBackMgr::SetGenericAction({});
        eng::Log::setSink(oldSink_);
    }
    static void resetStatics() {
        DialogManager::ResetAll();
        OverwrapDialogManager::ResetAll();
        LocalCacheMgr::Clear();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        DevConfig::Reload();
        BtnSkin::staticEnoughSkin.clear();
        BtnSkin::staticIsShowEnoughRePoint = false;
        MenuHome::isFromLevel = false;
        PanelSwitchMode::isChangedAndPlayAni = false;
    }

    // Starts the game as a launch does and waits for Home; again after
    // relaunch(), on what the last run stored.
    void launch() {
        // Call this with no world up: assigning a new world over a live one would destroy it while
        // the old boot and driver still refer to it.
        world = std::make_unique<eng::World>();
        GameBootOptions options;
        options.offscreen = true;
        boot = std::make_unique<GameBoot>(*world, options);
        ASSERT_TRUE(boot->launch());
        // The start object's vibration manager registered itself: record in its place.
        IVibrationPlayer::Set(&vibration);
        driver = std::make_unique<eng::HeadlessDriver>(*world);
        ASSERT_TRUE(atHome(60)) << errorText();
    }
    // The app quits (the engine flushes the preference store) and starts again.
    void relaunch() {
        // Preferences held only in memory would be lost in the reload below. Game data is not
        // saved here, so a test that edits DataMgr::Data() calls SaveAll() first.
        eng::PrefStore::save();
        driver.reset();
        boot.reset();
        world.reset();
        DialogManager::ResetAll();
        LocalCacheMgr::Clear();
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        launch();
    }
    bool atHome(int frames = 120) {
        return driver->stepUntil([&] { return world->activeScene() && world->activeScene()->name() == "Home"; },
                                 frames);
    }
    std::string activeScene() const { return world->activeScene() ? world->activeScene()->name() : ""; }
    void frames(int n = 1) { driver->step(n); }
    void seconds(double s) { driver->stepSeconds(s); }
    template <class F>
    bool until(F&& f, int frames) {
        // False means the frames ran out before the condition held, so callers assert on the
        // result.
        return driver->stepUntil(std::forward<F>(f), frames);
    }
    eng::InputSystem& input() { return *boot->input(); }

    // The middle of a UI element in view pixels.
    static eng::Vec2 middleOf(const eng::SceneObject& target) {
        // Half the size is added to the corner: a rect at 100, 40 sized 80 by 20 gives 140, 50.
        eng::Rect r = screen_check::viewRect(target);
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // A finger's tap on the element, then a few frames.
    void tap(const eng::SceneObject& target) {
        input().tap(middleOf(target));
        frames(3);
    }
    void tapAt(eng::Vec2 p) {
        input().tap(p);
        frames(3);
    }
    void backKey() {
        // A frame is stepped between press and release, so the game runs once with the key down.
        input().pressKey(eng::Key::Escape);
        frames();
        input().releaseKey(eng::Key::Escape);
        frames(3);
    }
    void shoot(const std::string& name) {
        auto file = screen_check::shotDir() / name;
        ASSERT_TRUE(boot->screenshot(file)) << file;
        // The size is only a floor for a picture with something in it; the contents are not
        // compared.
        EXPECT_GT(std::filesystem::file_size(file), 30000u) << file;
    }
    // The login calendar at day n, today already counted (no progress popup).
    static void loginDays(int n) {
        GameData& d = DataMgr::Data();
        d.dailyLoginCount = n;
        d.lastDateLoginTime = PackedTime::Now();
    }
    template <class T>
    T* find() const {
        return world->findFirst<T>();
    }
    eng::SceneObject* object(const std::string& path) const {
        // "UI/BottomBar/BtnSkin" looks up "UI" in the world, then "BottomBar/BtnSkin" beneath it.
        // A path without a slash is the root itself and must return before the second substr,
        // where npos + 1 wraps to 0 and would yield the whole path again.
        auto slash = path.find('/');
        eng::SceneObject* root = world->findObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    bool shown(const std::string& path) const {
        // A path that finds nothing counts as not shown, just like an object hidden by an inactive
        // parent.
        eng::SceneObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    static int events(const std::string& event, const std::string& name) {
        int n = 0;
        for (const auto& line : EventLog::ReadAll()) {
            // contains() comes before the indexing, so lines without properties are skipped.
            if (line.value("event", "") == event && line.contains("properties") &&
                line["properties"].value("name", "") == name)
                ++n;
        }
        return n;
    }
    static int adRequests(const std::string& reason) {
        int n = 0;
        for (const auto& line : EventLog::ReadAll()) {
            if (line.value("event", "") == "vesta_ad_request" && line.contains("properties") &&
                line["properties"].value("scene", "") == reason)
                ++n;
        }
        return n;
    }
    std::string errorText() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }

    // Declared in build order, so that destruction also runs driver, boot, world.
    std::unique_ptr<eng::World> world;
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<eng::HeadlessDriver> driver;
    // relaunch() does not clear these, so they cover each run of the test.
    std::vector<std::string> errors, warnings, urls;
    RecordingVibration vibration;

private:
    eng::Log::Sink oldSink_;
};

}  // namespace home_test
