#pragma once
// Plays the game's music and sound effects. Effects are clips loaded by name
// from "Sounds/", each played on an audio source of its own that is added to
// this manager's object and removed again in the first after-frame pass after
// it has finished; an optional cap limits how many copies of one clip sound at
// once. The music is one source set up in the scene ("audioSourceBgm").
// The two switches and two volumes live in the save file (StorageMgr) under
// "EnabledBGM", "EnabledSE", "VolumeBGM" and "VolumeSE".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/base/SceneSingleton.h"
#include "game/timing/SequenceHandle.h"

class SoundMgr : public SceneSingleton<SoundMgr> {
public:
    // One playing effect and the source that plays it.
    class PlayingAudio {
    public:
        PlayingAudio() = default;
        PlayingAudio(std::string name, eng::AudioSource* source, std::function<void()> callBack);

        bool IsPlaying() const;
        // Calls callBack, then destroys the source.
        void PlayCallBack();
        void Stop();
        void StopDestroy();
        void ChangeVolume(float v);
        void ChangeMute(bool b);

        std::string name;  // the clip's name
        eng::Ref<eng::AudioSource> audioSource;
        std::function<void()> callBack;  // called once it has finished
    };

    static constexpr float BgmPitch = 1.3f;

    // ---- used by the game
    // A path, or a bare name looked up under "Sounds/". maxCount <= 0: no limit.
    void PlaySE(const std::string& filePath, int maxCount = 0, float pitch = 1.0f);
    void PlaySE(const std::shared_ptr<eng::AudioClip>& clip, int maxCount = 0, float pitch = 1.0f);
    void PlayClickButton();
    // nullptr when there is no such clip (and then nothing is cached).
    std::shared_ptr<eng::AudioClip> LoadAudioClip(const std::string& filePath);
    bool IsEnableBgm() const { return enabledBGM; }
    bool IsEnableSound() const { return enabledSound; }
    void SaveEnabledBGM(bool enabled);
    void SaveEnabledSE(bool enabled);

    // ---- music
    void CheckBgm();
    void PlayBgm();
    void StopBgm();
    // These steer `bgmSource`; each does nothing while it is not set.
    void PauseBGM();
    void UnPauseBGM();
    void PauseTimeBGM();
    void UnPauseTimeBGM();
    void ReplayBGM();
    void StopBGM();

    // ---- stopping
    void StopSE();
    void StopSELoop();
    void StopSELoop(const std::string& filePath);
    void StopVoice();
    void StopAll();

    // ---- fades over smoothed time; f(t) scales every volume
    SequenceHandle FadeIn(float duration, std::function<void()> callback);
    SequenceHandle FadeOut(float duration, std::function<void()> callback);
    SequenceHandle Fade(float duration, std::function<float(float)> lerpToVolume, std::function<void()> callback);
    // After 20 frames: effects may start again, the music resumes and fades in over 1 s.
    SequenceHandle ReturnPause();

    // The app went to the background: whatever sounds (music, effects, loops)
    // holds still until it is back in front, where it goes on from there.
    void OnAppBackground();
    void OnAppForeground();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onDestroy() override;
    void onLateUpdate() override;

    // ---- state
    eng::Ref<eng::AudioSource> audioSourceBgm;  // the music source (scene)
    eng::Ref<eng::AudioSource> bgmSource;       // steered by the pause, replay, stop and fade operations
    std::string bgmFilePath;
    std::vector<PlayingAudio> seSourceList;               // oldest first
    std::map<std::string, PlayingAudio> seLoopSourceDic;  // by path
    std::vector<PlayingAudio> voiceSourceList;
    float bgmVolume = 1.0f;
    float seVolume = 1.0f;
    float pauseTime = 0.0f;  // seconds into the music, kept by PauseTimeBGM
    bool enabledBGM = true;
    bool enabledSound = true;
    std::map<std::string, std::shared_ptr<eng::AudioClip>> audioClipDict;  // by path; only grows
    bool isPausing = false;                                                // no effect starts while set

private:
    static void CleanUp(std::vector<PlayingAudio>& list);
    std::vector<eng::Ref<eng::AudioSource>> heldWhileAway_;
    int lifecycleListener_ = 0;
};
