/*
 * Gives language tests a World, a driver and a clean localization state, and undoes what they
 * change. Languages, added terms, the device locale, the forced-language switch and the translator
 * are static, so they are reset around each test. A test calls startManager to have a LanguageMgr
 * choose its language from a given locale, or leaves it out to use the localization service alone.
 */
#pragma once
// A world with the real term tables, a device language chosen per test, and
// the localization state put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Localization.h"
#include "engine/text/SystemLocale.h"
#include "engine/time/HeadlessDriver.h"
#include "game/base/DevConfig.h"
#include "game/data/DataTerms.h"
#include "game/ui/LanguageMgr.h"

class LangTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests count warnings exactly, so a message logged once per key has to be able to
        // appear again in each test.
        eng::Log::resetOnceKeys();
        eng::Localization::reload();
        eng::Localization::setCurrentLanguage("English");
        DevConfig::Ins().isForceLanguage = false;
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Warning) warnings.push_back(m);
        });
        world = std::make_unique<eng::World>();
        driver = std::make_unique<eng::HeadlessDriver>(*world);
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        eng::Log::setSink(oldSink);
        eng::SystemLocale::setOverride(std::nullopt);
        DevConfig::Ins().isForceLanguage = false;
        DataTerms::SetTranslator({});
        eng::FontLibrary::setHanFamily("");
        // Reloading drops the terms a test has added with addTerms.
        eng::Localization::reload();
        eng::Localization::setCurrentLanguage("English");
    }

    // The language manager on a start object, created as the device set to `locale`.
    LanguageMgr* startManager(const std::string& locale, std::vector<LanguageFont> fonts = {}) {
        // Set before the manager is created, because it picks its language as it starts.
        eng::SystemLocale::setOverride(locale);
        auto& obj = world->createObject("Start");
        // Adding the component to an inactive object delays its start until setActive(true), so
        // that the font list is already in place when the manager looks for its font.
        obj.setActive(false);
        auto* mgr = obj.addComponent<LanguageMgr>();
        mgr->languageFontS = std::move(fonts);
        obj.setActive(true);  // created now
        return mgr;
    }
    int warningsAbout(const std::string& text) const {
        int n = 0;
        // Counts messages and not occurrences, so 1 means that the warning was logged exactly
        // once.
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    eng::Log::Sink oldSink;
    std::vector<std::string> warnings;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<eng::HeadlessDriver> driver;
};
