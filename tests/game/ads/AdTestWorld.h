#pragma once
// A world with silent audio and a start object carrying the platform manager
// (with a recording bridge or the desktop simulation), the ad manager and the
// two analytics managers, as the game's start template lays them out. Every
// test is a fresh install: empty preference store, new player record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/ads/AdMgr.h"
#include "game/ads/EventLog.h"
#include "game/ads/InvokeBase.h"
#include "game/ads/InvokeEditor.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PlatformMgr.h"
#include "game/ads/PointMgr.h"
#include "game/base/DevConfig.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"

// Stands in for the native part: records every call in order and reports
// nothing by itself; tests report through AdMgr's Reback_* as the native part would.
class RecordingBridge : public InvokeBase {
public:
    void EnterGame(int level) override { calls.push_back("EnterGame(" + std::to_string(level) + ")"); }
    void PassFirstLevel(bool isSuccess) override {
        calls.push_back(std::string("PassFirstLevel(") + (isSuccess ? "true" : "false") + ")");
    }
    void PointByAdjust(const std::string& token) override { calls.push_back("PointByAdjust(" + token + ")"); }
    bool IsReady_RV() override {
        calls.push_back("IsReady_RV");
        return readyRv;
    }
    void Load_RV() override { calls.push_back("Load_RV"); }
    void Show_RV(const std::string& eventName) override { calls.push_back("Show_RV(" + eventName + ")"); }
    bool IsReady_IV() override {
        calls.push_back("IsReady_IV");
        return readyIv;
    }
    void Load_IV() override { calls.push_back("Load_IV"); }
    void Show_IV(const std::string& eventName) override { calls.push_back("Show_IV(" + eventName + ")"); }
    void PointAdjustValue() override { calls.push_back("PointAdjustValue"); }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    bool readyRv = true;
    bool readyIv = true;
    std::vector<std::string> calls;
};

class AdTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PrefStore::reloadForTests();
        DataMgr::UnloadForTests();
        LocalCacheMgr::Clear();
        DevConfig::Ins() = DevConfig{};
        PlatformMgr::SetDesktopHostForTests(std::nullopt);
        AdMgr::SetInternetReachable(nullptr);
        eng::Log::resetOnceKeys();
        // Nothing leaves; the tests read the mirror, in every build type.
        AnalyticsSettings quiet;
        quiet.enabled = false;
        quiet.mirrorLog = true;
        MixpanelMgr::UseSettingsForTests(quiet);
        EventLog::SetEnabled(true);
        oldSink_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
        world = std::make_unique<eng::World>();
        audio = world->addSystem(eng::AudioSystem::createSilent());
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }

    void TearDown() override {
        driver.reset();
        world.reset();
        eng::Log::setSink(std::move(oldSink_));
        PlatformMgr::SetDesktopHostForTests(std::nullopt);
        AdMgr::SetInternetReachable(nullptr);
        DevConfig::Ins() = DevConfig{};
        MixpanelMgr::UseSettingsForTests(std::nullopt);
    }

    // The start object. With a recording bridge unless `simulation`.
    void MakeStart(bool simulation = false, bool withPlatform = true) {
        eng::SceneObject& start = world->createObject("GameStart");
        world->dontDestroyOnLoad(start);
        if (withPlatform) {
            eng::SceneObject& p = start.createChild("PlatformMgr");
            platform = p.addComponent<PlatformMgr>();
            if (simulation) {
                platform->editor = eng::refTo<InvokeBase>(p.addComponent<InvokeEditor>());
            } else {
                bridge = p.addComponent<RecordingBridge>();
                platform->editor = eng::refTo<InvokeBase>(bridge);
            }
        }
        ad = start.createChild("AdMgr").addComponent<AdMgr>();
        ad->platform = eng::refTo(platform);
    }

    void Offline() {
        AdMgr::SetInternetReachable([] { return false; });
    }

    // Analytics events of one name, oldest first.
    static std::vector<EventLog::Line> Events(const std::string& name) {
        std::vector<EventLog::Line> out;
        for (auto& l : EventLog::ReadAll()) {
            if (l.value("call", "") == "track" && l.value("event", "") == name) out.push_back(l["properties"]);
        }
        return out;
    }
    static std::vector<std::string> AdjustTokens() {
        std::vector<std::string> out;
        for (auto& l : EventLog::ReadAll()) {
            if (l.value("service", "") == "adjust") out.push_back(l.value("code", ""));
        }
        return out;
    }

    bool AudioPaused() const { return audio->paused(); }

    std::unique_ptr<eng::World> world;
    eng::AudioSystem* audio = nullptr;
    std::unique_ptr<eng::HeadlessDriver> driver;
    PlatformMgr* platform = nullptr;
    RecordingBridge* bridge = nullptr;
    AdMgr* ad = nullptr;
    std::vector<std::string> errors;

private:
    eng::Log::Sink oldSink_;
};
