#pragma once
// A world with silent audio, a content root of small test clips and a
// SoundMgr on its own object, for the sound tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/ui/SoundMgr.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestSupport.h"

class SoundTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing_support::freshDir("content");
        // Every clip holds 0.5 at full scale, so output levels are easy to check.
        addClip("Sounds/catLight", 0.5);
        addClip("Sounds/found", 0.5);
        addClip("Sounds/clickButton", 0.1);
        addClip("Sounds/long", 3.0);
        addClip("Other/thing", 0.5);
        addClip("Sounds/bgm", 2.0);
        eng::Resources::setRoots({root_});
        eng::Log::resetOnceKeys();
        oldSink_ = eng::Log::setSink(
            [this](eng::LogLevel l, const std::string&) { warnings_ += l == eng::LogLevel::Warning; });
        world_ = std::make_unique<eng::World>();
        audio_ = world_->addSystem(eng::AudioSystem::createSilent());
        driver_ = std::make_unique<eng::HeadlessDriver>(*world_, 1.0f / 60.0f);
    }

    void TearDown() override {
        driver_.reset();
        world_.reset();
        eng::Log::setSink(std::move(oldSink_));
        eng::Resources::setRoots({});
    }

    void addClip(const std::string& path, double seconds) {
        wav_bytes::write(root_ / (path + ".wav"), wav_bytes::pcm(wav_bytes::constant(0.5f, seconds), 44100, 1));
    }

    // A SoundMgr whose object also carries the music source (not yet playing).
    SoundMgr* makeManager(bool withMusic = true) {
        auto& obj = world_->createObject("SoundMgr");
        obj.setActive(false);
        eng::AudioSource* music = nullptr;
        if (withMusic) {
            music = obj.addComponent<eng::AudioSource>();
            music->setClip(eng::Resources::load<eng::AudioClip>("Sounds/bgm"));
            music->setLoop(true);
        }
        auto* mgr = obj.addComponent<SoundMgr>();
        mgr->audioSourceBgm = eng::refTo(music);
        obj.setActive(true);
        return mgr;
    }

    // Effect sources on the manager's object (the music source excluded).
    size_t effectSources(SoundMgr& mgr) const {
        size_t n = 0;
        for (auto* s : mgr.object().getComponents<eng::AudioSource>()) n += s != mgr.audioSourceBgm.get();
        return n;
    }

    std::filesystem::path root_;
    std::unique_ptr<eng::World> world_;
    eng::AudioSystem* audio_ = nullptr;
    std::unique_ptr<eng::HeadlessDriver> driver_;
    int warnings_ = 0;
    eng::Log::Sink oldSink_;
};
