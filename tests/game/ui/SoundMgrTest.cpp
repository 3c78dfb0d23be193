/*
 * Drives a SoundMgr frame by frame on silent audio and checks its list of effects, the sources on
 * its object, the music and the stored switches. Time moves only through driver_->step at 60
 * frames a second, so clip lengths turn into exact frame counts: a 0.5 s effect lasts 30 frames.
 * PlaySE takes a name, a copy limit and a pitch, and adds to seSourceList; finished entries leave
 * the list as frames pass. Settings travel through StorageMgr, which the tests read back directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudioBackend.h"
#include "game/data/StorageMgr.h"
#include "tests/game/ui/SoundTestWorld.h"

namespace {

using SoundMgrTest = SoundTestWorld;

TEST_F(SoundMgrTest, WithoutLimitEveryPlayAddsASource) {
    SoundMgr* mgr = makeManager();
    for (int i = 0; i < 3; ++i) mgr->PlaySE("catLight", 0, 1.0f);
    driver_->step(2);
    ASSERT_EQ(mgr->seSourceList.size(), 3u);
    mgr->PlaySE("catLight", 0, 1.0f);
    EXPECT_EQ(mgr->seSourceList.size(), 4u);
    EXPECT_EQ(effectSources(*mgr), 4u);
    for (auto& p : mgr->seSourceList) {
        EXPECT_EQ(p.name, "catLight");
        EXPECT_TRUE(p.IsPlaying());
    }
}

TEST_F(SoundMgrTest, CopyLimitTable) {
    struct Case {
        int maxCount;
        int plays;
        // Zero and negative limits mean no limit. A positive one caps the copies, so 4 plays leave
        // min(4, maxCount): 2 for a limit of 2, and 4 for a limit of 5.
        size_t sources;
    } cases[] = {{0, 4, 4}, {-1, 4, 4}, {1, 4, 1}, {2, 4, 2}, {3, 4, 3}, {5, 4, 4}};
    for (const Case& c : cases) {
        SoundMgr* mgr = makeManager(false);
        for (int i = 0; i < c.plays; ++i) mgr->PlaySE("Sounds/found", c.maxCount, 1.0f);
        EXPECT_EQ(mgr->seSourceList.size(), c.sources) << "maxCount " << c.maxCount;
        EXPECT_EQ(effectSources(*mgr), c.sources) << "maxCount " << c.maxCount;
        // The old manager has to be gone before the next case, because a second SoundMgr beside a
        // living one removes itself. The step lets the destruction take effect.
        world_->destroy(&mgr->object());
        driver_->step(1);
    }
}

TEST_F(SoundMgrTest, AtTheLimitTheOldestCopyStartsOver) {
    SoundMgr* mgr = makeManager();
    mgr->PlaySE("catLight", 2, 1.0f);
    driver_->step(12);  // 0.2 s
    mgr->PlaySE("catLight", 2, 1.0f);
    mgr->PlaySE("found", 2, 1.0f);  // another name does not count
    driver_->step(6);               // oldest at 0.3 s, second at 0.1 s
    ASSERT_EQ(mgr->seSourceList.size(), 3u);
    // Entries stand in the order they were started. The raw pointers let the test tell later which
    // of the two copies was restarted and which survived.
    eng::AudioSource* oldest = mgr->seSourceList[0].audioSource.get();
    eng::AudioSource* second = mgr->seSourceList[1].audioSource.get();
    EXPECT_NEAR(oldest->time(), 0.3f, 1e-3f);

    mgr->PlaySE("catLight", 2, 1.0f);
    EXPECT_EQ(mgr->seSourceList.size(), 3u);
    EXPECT_TRUE(oldest->isPlaying());
    EXPECT_EQ(oldest->time(), 0.0f) << "restarted from the start";
    EXPECT_NEAR(second->time(), 0.1f, 1e-3f) << "the newer copy goes on";
    // The restarted copy now outlives the other one.
    driver_->step(25);
    // 25 frames are 0.417 s. The restarted copy is still inside its 0.5 s, while the other has
    // reached 0.517 s and ended, as has the found effect started alongside it.
    ASSERT_EQ(mgr->seSourceList.size(), 1u);
    EXPECT_EQ(mgr->seSourceList[0].audioSource.get(), oldest);
}

TEST_F(SoundMgrTest, FinishedEffectsAreCleanedUpAfterTheFrame) {
    SoundMgr* mgr = makeManager();
    mgr->PlaySE("catLight", 0, 1.0f);
    mgr->PlaySE("Sounds/long", 0, 1.0f);
    int called = 0;
    // The callback is set on the list entry after the play and must run once, when the effect
    // ends.
    mgr->seSourceList[0].callBack = [&] { ++called; };
    // 29 frames are 0.483 s, just short of the end of the clip.
    driver_->step(29);
    EXPECT_EQ(mgr->seSourceList.size(), 2u);
    driver_->step(1);  // 0.5 s: catLight has ended
    ASSERT_EQ(mgr->seSourceList.size(), 1u);
    EXPECT_EQ(mgr->seSourceList[0].name, "long");
    EXPECT_EQ(called, 1);
    // The entry leaves the list first and its source is gone a frame later, so sources are counted
    // only after this step.
    driver_->step(1);
    EXPECT_EQ(effectSources(*mgr), 1u) << "its source is destroyed";
    EXPECT_EQ(called, 1);
}

TEST_F(SoundMgrTest, PitchArgumentShortensTheEffect) {
    SoundMgr* mgr = makeManager();
    mgr->PlaySE("catLight", 0, 2.0f);
    EXPECT_FLOAT_EQ(mgr->seSourceList[0].audioSource->pitch(), 2.0f);
    // At double pitch the 0.5 s clip is over in 0.25 s, which is 15 frames.
    driver_->step(15);
    EXPECT_TRUE(mgr->seSourceList.empty());
}

TEST_F(SoundMgrTest, SwitchingEffectsOffMutesSoundingAndNewEffects) {
    SoundMgr* mgr = makeManager(false);
    auto* silent = audio_->silentBackend();
    // Capturing keeps the mixed output, so the test can check what would be heard and not only the
    // mute flags.
    silent->setCapture(true);
    mgr->PlaySE("Sounds/long", 0, 1.0f);
    driver_->step(1);
    EXPECT_NEAR(silent->captured().back(), 0.5f, 1e-3f);

    mgr->SaveEnabledSE(false);
    EXPECT_FALSE(mgr->IsEnableSound());
    // The default is the opposite of the value saved, so the expected answer can only come from
    // storage.
    EXPECT_FALSE(StorageMgr::LoadOrDefault<bool>("EnabledSE", true));
    mgr->PlaySE("catLight", 0, 1.0f);
    ASSERT_EQ(mgr->seSourceList.size(), 2u);
    for (auto& p : mgr->seSourceList) EXPECT_TRUE(p.audioSource->mute()) << p.name;
    // Drops the samples from before the switch, so the loop sees only the muted frame.
    silent->clearCapture();
    driver_->step(1);
    for (float s : silent->captured()) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mgr->seSourceList[1].IsPlaying()) << "muted effects still run their course";

    mgr->SaveEnabledSE(true);
    EXPECT_TRUE(StorageMgr::LoadOrDefault<bool>("EnabledSE", false));
    for (auto& p : mgr->seSourceList) EXPECT_FALSE(p.audioSource->mute()) << p.name;
    silent->clearCapture();
    driver_->step(1);
    // Both clips hold 0.5, so together they reach 1.0. That also shows catLight kept running while
    // muted.
    EXPECT_NEAR(silent->captured().back(), 1.0f, 1e-3f) << "two unmuted effects sum";
}

TEST_F(SoundMgrTest, PathRules) {
    SoundMgr* mgr = makeManager();
    struct Case {
        const char* asked;
        // The key expected in audioClipDict. A bare name gains the Sounds/ prefix, while a name
        // with a folder is used as it is.
        const char* cachedAs;  // nullptr: no clip
        const char* clipName;
    } cases[] = {
        {"catLight", "Sounds/catLight", "catLight"},
        {"Sounds/catLight", "Sounds/catLight", "catLight"},
        {"Other/thing", "Other/thing", "thing"},
        {"thing", nullptr, nullptr},  // a bare name only looks under Sounds/
        {"Sounds/none", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        auto clip = mgr->LoadAudioClip(c.asked);
        if (!c.cachedAs) {
            EXPECT_FALSE(clip) << c.asked;
            continue;
        }
        ASSERT_TRUE(clip) << c.asked;
        EXPECT_EQ(clip->name(), c.clipName);
        EXPECT_EQ(mgr->audioClipDict.at(c.cachedAs), clip);
    }
    // Five requests leave two entries: both spellings of catLight share one key, and the two
    // failed lookups add none.
    EXPECT_EQ(mgr->audioClipDict.size(), 2u) << "missing clips are not cached";
    EXPECT_EQ(mgr->LoadAudioClip("catLight"), mgr->LoadAudioClip("Sounds/catLight"));
}

TEST_F(SoundMgrTest, MissingClipPlaysNothingAndIsLookedUpAgain) {
    SoundMgr* mgr = makeManager();
    mgr->PlaySE("getCoin", 0, 1.0f);
    mgr->PlaySE("getCoin", 0, 1.0f);
    driver_->step(1);
    EXPECT_TRUE(mgr->seSourceList.empty());
    // Two failed plays give a single warning. The fixture resets the once-only log keys, so an
    // earlier test cannot use it up.
    EXPECT_EQ(warnings_, 1);
    // The file appears only after the failed plays; remembering the miss would keep the third play
    // silent.
    addClip("Sounds/getCoin", 0.5);
    mgr->PlaySE("getCoin", 0, 1.0f);
    EXPECT_EQ(mgr->seSourceList.size(), 1u);
}

TEST_F(SoundMgrTest, NoEffectStartsWhilePausing) {
    SoundMgr* mgr = makeManager();
    mgr->isPausing = true;
    mgr->PlaySE("catLight", 0, 1.0f);
    mgr->PlayClickButton();
    EXPECT_TRUE(mgr->seSourceList.empty());
    mgr->ReturnPause();
    // The flag is read 20 frames after ReturnPause, so the test does not fix the exact frame on
    // which pausing ends.
    driver_->step(20);
    EXPECT_FALSE(mgr->isPausing);
    mgr->PlayClickButton();
    ASSERT_EQ(mgr->seSourceList.size(), 1u);
    EXPECT_EQ(mgr->seSourceList[0].name, "clickButton");
}

TEST_F(SoundMgrTest, MusicPlaysAtPitchOnePointThree) {
    SoundMgr* mgr = makeManager();
    eng::AudioSource* music = mgr->audioSourceBgm.get();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->pitch(), 1.3f);
    // 1.3 s is still inside the 2 s test clip, so the loop has not wrapped and the time can be
    // compared directly.
    driver_->step(60);
    EXPECT_NEAR(music->time(), 1.3f, 1e-3f) << "one second of frames, 1.3 s of music";
}

TEST_F(SoundMgrTest, MusicSwitchIsStoredAndPausesTheMusic) {
    SoundMgr* mgr = makeManager();
    eng::AudioSource* music = mgr->audioSourceBgm.get();
    mgr->SaveEnabledBGM(false);
    EXPECT_FALSE(mgr->IsEnableBgm());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(StorageMgr::LoadOrDefault<bool>("EnabledBGM", true));
    mgr->SaveEnabledBGM(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(StorageMgr::LoadOrDefault<bool>("EnabledBGM", false));
}

TEST_F(SoundMgrTest, StoredSwitchesAndVolumesAreReadWhenCreated) {
    // Saved before the manager exists, because the values are read as it is created. No effect
    // volume is stored, which leaves seVolume at its default.
    StorageMgr::Save("EnabledBGM", false);
    StorageMgr::Save("EnabledSE", false);
    StorageMgr::Save("VolumeBGM", 0.25f);
    SoundMgr* mgr = makeManager();
    EXPECT_FALSE(mgr->enabledBGM);
    EXPECT_FALSE(mgr->enabledSound);
    EXPECT_FLOAT_EQ(mgr->bgmVolume, 0.25f);
    EXPECT_FLOAT_EQ(mgr->seVolume, 1.0f) << "missing volume keeps its value";
    EXPECT_FALSE(mgr->audioSourceBgm->isPlaying());
    mgr->PlaySE("catLight", 0, 1.0f);
    EXPECT_TRUE(mgr->seSourceList[0].audioSource->mute());
}

TEST_F(SoundMgrTest, ADuplicateManagerRemovesItself) {
    SoundMgr* first = makeManager();
    auto& other = world_->createObject("Another");
    // The duplicate is marked at once but stays on its object until the next step, hence the two
    // separate checks.
    auto* dup = other.addComponent<SoundMgr>();
    EXPECT_TRUE(dup->isDestroying());
    driver_->step(1);
    EXPECT_EQ(SoundMgr::Ins(), first);
    EXPECT_EQ(other.getComponent<SoundMgr>(), nullptr);
}

TEST_F(SoundMgrTest, StopSEForgetsEffectsButLeavesTheirSources) {
    SoundMgr* mgr = makeManager();
    mgr->PlaySE("catLight", 0, 1.0f);
    mgr->PlaySE("found", 0, 1.0f);
    mgr->StopSE();
    EXPECT_TRUE(mgr->seSourceList.empty());
    // Only the list is emptied: both sources remain on the object, stopped.
    EXPECT_EQ(effectSources(*mgr), 2u);
    for (auto* s : mgr->object().getComponents<eng::AudioSource>()) {
        if (s != mgr->audioSourceBgm.get()) {
            EXPECT_FALSE(s->isPlaying());
        }
    }
}

TEST_F(SoundMgrTest, FadeOutScalesEffectsAndTheSecondMusicSource) {
    SoundMgr* mgr = makeManager();
    // Fading works on bgmSource, a separate reference from audioSourceBgm; here both point at the
    // one music source.
    mgr->bgmSource = mgr->audioSourceBgm;
    mgr->seVolume = 0.8f;
    mgr->PlaySE("Sounds/long", 0, 1.0f);
    bool done = false;
    mgr->FadeOut(0.5f, [&] { done = true; });
    // Checked before any frame has run: the fade starts from the effect's own volume of 0.8, not
    // from 1.
    EXPECT_FLOAT_EQ(mgr->seSourceList[0].audioSource->volume(), 0.8f) << "f(0) = 1";
    // The limit of 120 frames ends the wait if the callback never comes. It is 2 s, so the 3 s
    // clip is still listed when its volume is read.
    driver_->stepUntil([&] { return done; }, 120);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(mgr->seSourceList[0].audioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(mgr->bgmSource->volume(), 0.0f);
}

TEST_F(SoundMgrTest, PauseTimeKeepsTheMusicPosition) {
    SoundMgr* mgr = makeManager();
    mgr->bgmSource = mgr->audioSourceBgm;
    driver_->step(30);
    mgr->PauseTimeBGM();
    // 30 frames are 0.5 s, which at pitch 1.3 is 0.65 s of music. The same position must hold
    // after 30 more frames of pause.
    EXPECT_NEAR(mgr->pauseTime, 0.65f, 1e-3f);
    driver_->step(30);
    mgr->UnPauseTimeBGM();
    EXPECT_TRUE(mgr->bgmSource->isPlaying());
    EXPECT_NEAR(mgr->bgmSource->time(), 0.65f, 1e-3f);
    mgr->StopBGM();
    EXPECT_FALSE(mgr->bgmSource->isPlaying());
    EXPECT_EQ(mgr->bgmSource->clip(), nullptr);
}

TEST_F(SoundMgrTest, GlobalAudioPauseKeepsEffectsAlive) {
    SoundMgr* mgr = makeManager();
    mgr->PlaySE("catLight", 0, 1.0f);
    audio_->setPaused(true);  // an advert is showing
    // 2 s is four times the length of the clip. An effect held by the global pause must not be
    // taken for a finished one.
    driver_->step(120);
    EXPECT_EQ(mgr->seSourceList.size(), 1u);
    audio_->setPaused(false);
    // The full 30 frames are still needed, as the clip did not advance during the pause.
    driver_->step(30);
    EXPECT_TRUE(mgr->seSourceList.empty());
}

}  // namespace
