#pragma once
// A world with tweens and a fresh install (empty preferences, new record), and
// builders for the coin counter and the coin burst as a screen lays them out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinBar.h"
#include "game/economy/CoinManager.h"
#include "game/economy/FlyCoinMgr.h"
#include "game/economy/TextWithCountUpInt.h"

class CoinTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PrefStore::reloadForTests();
        DataMgr::UnloadForTests();
        eng::Log::resetOnceKeys();
        oldSink_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
        world = std::make_unique<eng::World>();
        eng::TweenSystem::of(*world);
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        eng::Log::setSink(std::move(oldSink_));
        DataMgr::UnloadForTests();
    }

    // A counter (bar with its number) and the manager that drives it.
    void MakeCounter() {
        eng::SceneObject& barObj = world->createObject("CoinBar");
        barObj.addComponent<eng::RectTransform>();
        bar = barObj.addComponent<CoinBar>();
        eng::SceneObject& textObj = barObj.createChild("Text");
        text = textObj.addComponent<TextWithCountUpInt>();
        bar->textCoin = eng::refTo(text);
        coins = world->createObject("CoinManager").addComponent<CoinManager>();
        coins->coinBar = eng::refTo(bar);
    }

    // A burst player at `from`, flying to a target at `to`, with an input blocker.
    void MakeFly(eng::Vec3 from = {375, 667, 0}, eng::Vec3 to = {100, 1250, 0}) {
        eng::SceneObject& parent = world->createObject("FlyParent");
        eng::SceneObject& target = world->createObject("Target");
        target.setPosition(to);
        eng::SceneObject& mask = world->createObject("Mask");
        mask.setActive(false);
        eng::SceneObject& flyObj = parent.createChild("FlyCoinMgr");
        flyObj.setPosition(from);
        fly = flyObj.addComponent<FlyCoinMgr>();
        fly->flyParent = parent.ref();
        fly->flyTarget = target.ref();
        fly->goMask = mask.ref();
    }

    std::vector<eng::SceneObject*> ActiveCoins() const {
        std::vector<eng::SceneObject*> out;
        for (auto& c : fly->poolS) {
            if (c && c->activeSelf()) out.push_back(c.get());
        }
        return out;
    }

    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
    CoinBar* bar = nullptr;
    TextWithCountUpInt* text = nullptr;
    CoinManager* coins = nullptr;
    FlyCoinMgr* fly = nullptr;
    std::vector<std::string> errors;

private:
    eng::Log::Sink oldSink_;
};
