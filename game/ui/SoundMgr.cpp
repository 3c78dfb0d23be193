#include "game/ui/SoundMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/data/StorageMgr.h"
#include "game/timing/ActionExtensions.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(SoundMgr);

namespace {
constexpr const char* kEnabledBgmTag = "EnabledBGM";
constexpr const char* kEnabledSeTag = "EnabledSE";
constexpr const char* kVolumeBgmTag = "VolumeBGM";
constexpr const char* kVolumeSeTag = "VolumeSE";
}  // namespace

// ---------------------------------------------------------------- PlayingAudio

SoundMgr::PlayingAudio::PlayingAudio(std::string name, eng::AudioSource* source, std::function<void()> callBack)
    : name(std::move(name)), audioSource(eng::refTo(source)), callBack(std::move(callBack)) {}

bool SoundMgr::PlayingAudio::IsPlaying() const {
    eng::AudioSource* s = audioSource.get();
    return s && s->isPlaying();
}

void SoundMgr::PlayingAudio::PlayCallBack() {
    if (callBack) callBack();
    if (eng::AudioSource* s = audioSource.get()) s->world().destroy(s);
}

void SoundMgr::PlayingAudio::Stop() {
    if (eng::AudioSource* s = audioSource.get()) s->stop();
}

void SoundMgr::PlayingAudio::StopDestroy() {
    if (eng::AudioSource* s = audioSource.get()) {
        s->stop();
        s->world().destroy(s);
    }
}

void SoundMgr::PlayingAudio::ChangeVolume(float v) {
    if (eng::AudioSource* s = audioSource.get()) s->setVolume(v);
}

void SoundMgr::PlayingAudio::ChangeMute(bool b) {
    if (eng::AudioSource* s = audioSource.get()) s->setMute(b);
}

// ---------------------------------------------------------------- life cycle

void SoundMgr::read(eng::FieldReader& fields) {
    fields.readRef("audioSourceBgm", audioSourceBgm);
    fields.read("bgmVolume", bgmVolume);
    fields.read("seVolume", seVolume);
}

void SoundMgr::onCreate() {
    if (CheckInstance()) return;
    enabledBGM = StorageMgr::LoadOrDefault<bool>(kEnabledBgmTag, true);
    enabledSound = StorageMgr::LoadOrDefault<bool>(kEnabledSeTag, true);
    bgmVolume = StorageMgr::LoadOrDefault<float>(kVolumeBgmTag, bgmVolume);
    seVolume = StorageMgr::LoadOrDefault<float>(kVolumeSeTag, seVolume);
    CheckBgm();
    lifecycleListener_ = world().lifecycle().listen([this](eng::AppEvent e) {
        if (e == eng::AppEvent::EnterBackground) OnAppBackground();
        if (e == eng::AppEvent::EnterForeground) OnAppForeground();
    });
}

void SoundMgr::onDestroy() {
    if (lifecycleListener_) world().lifecycle().unlisten(lifecycleListener_);
    lifecycleListener_ = 0;
}

void SoundMgr::OnAppBackground() {
    // The mixer plays on its own thread, frames or not: everything sounding is paused here.
    auto hold = [this](eng::AudioSource* s) {
        if (!s || !s->isPlaying()) return;
        s->pause();
        heldWhileAway_.push_back(eng::refTo(s));
    };
    hold(audioSourceBgm.get());
    if (bgmSource.get() != audioSourceBgm.get()) hold(bgmSource.get());
    for (PlayingAudio& p : seSourceList) hold(p.audioSource.get());
    for (auto& [path, p] : seLoopSourceDic) hold(p.audioSource.get());
    for (PlayingAudio& p : voiceSourceList) hold(p.audioSource.get());
}

void SoundMgr::OnAppForeground() {
    for (auto& held : heldWhileAway_) {
        if (eng::AudioSource* s = held.get()) s->unpause();
    }
    heldWhileAway_.clear();
}

void SoundMgr::onLateUpdate() {
    CleanUp(seSourceList);
    CleanUp(voiceSourceList);
}

void SoundMgr::CleanUp(std::vector<PlayingAudio>& list) {
    // From the back, so a callback that plays another effect cannot upset the walk.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size() || list[i].IsPlaying()) continue;
        PlayingAudio done = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        done.PlayCallBack();
    }
}

// ---------------------------------------------------------------- effects

std::shared_ptr<eng::AudioClip> SoundMgr::LoadAudioClip(const std::string& filePath) {
    std::string path = filePath.find('/') == std::string::npos ? "Sounds/" + filePath : filePath;
    if (auto it = audioClipDict.find(path); it != audioClipDict.end()) return it->second;
    auto clip = eng::Resources::load<eng::AudioClip>(path);
    if (clip) audioClipDict.emplace(path, clip);
    return clip;
}

void SoundMgr::PlaySE(const std::string& filePath, int maxCount, float pitch) {
    if (auto clip = LoadAudioClip(filePath)) PlaySE(clip, maxCount, pitch);
}

void SoundMgr::PlaySE(const std::shared_ptr<eng::AudioClip>& clip, int maxCount, float pitch) {
    if (!clip || isPausing) return;
    const std::string& name = clip->name();
    if (maxCount > 0) {
        int count = 0;
        PlayingAudio* oldest = nullptr;
        for (PlayingAudio& p : seSourceList) {
            if (p.name != name) continue;
            if (!oldest) oldest = &p;
            if (++count >= maxCount) {
                // At the cap: the oldest copy starts over instead of a new one.
                if (eng::AudioSource* s = oldest->audioSource.get()) {
                    s->stop();
                    s->play();
                }
                return;
            }
        }
    }
    auto* source = object().addComponent<eng::AudioSource>();
    source->stop();
    source->setClip(clip);
    source->setVolume(1.0f);  // seVolume is only applied by fades
    source->setPitch(pitch);
    source->setMute(!enabledSound);
    source->play();
    seSourceList.emplace_back(name, source, ActionExtensions::EmptyAction());
}

void SoundMgr::PlayClickButton() { PlaySE("Sounds/clickButton", 0, 1.0f); }

void SoundMgr::SaveEnabledSE(bool enabled) {
    StorageMgr::Save(kEnabledSeTag, enabled);
    enabledSound = enabled;
    for (PlayingAudio& p : seSourceList) p.ChangeMute(!enabled);
}

void SoundMgr::StopSE() {
    // The sources stay on the object, stopped; only the list forgets them.
    for (PlayingAudio& p : seSourceList) p.Stop();
    seSourceList.clear();
}

void SoundMgr::StopSELoop() {
    for (auto& [path, p] : seLoopSourceDic) p.StopDestroy();
    seLoopSourceDic.clear();
}

void SoundMgr::StopSELoop(const std::string& filePath) {
    auto it = seLoopSourceDic.find(filePath);
    if (it == seLoopSourceDic.end()) return;
    it->second.StopDestroy();
    seLoopSourceDic.erase(it);
}

void SoundMgr::StopVoice() {
    for (PlayingAudio& p : voiceSourceList) p.Stop();
    voiceSourceList.clear();
}

void SoundMgr::StopAll() {
    StopBGM();
    StopSE();
    StopSELoop();
    StopVoice();
}

// ---------------------------------------------------------------- music

void SoundMgr::SaveEnabledBGM(bool enabled) {
    StorageMgr::Save(kEnabledBgmTag, enabled);
    enabledBGM = enabled;
    if (eng::AudioSource* s = bgmSource.get()) s->setMute(!enabled);
    CheckBgm();
}

void SoundMgr::CheckBgm() {
    if (StorageMgr::LoadOrDefault<bool>(kEnabledBgmTag, true))
        PlayBgm();
    else
        StopBgm();
}

void SoundMgr::PlayBgm() {
    if (eng::AudioSource* s = audioSourceBgm.get()) {
        s->setPitch(BgmPitch);
        s->play();
    }
}

void SoundMgr::StopBgm() {
    if (eng::AudioSource* s = audioSourceBgm.get()) s->pause();
}

void SoundMgr::PauseBGM() {
    if (eng::AudioSource* s = bgmSource.get()) s->pause();
}

void SoundMgr::UnPauseBGM() {
    if (eng::AudioSource* s = bgmSource.get()) s->unpause();
}

void SoundMgr::PauseTimeBGM() {
    if (eng::AudioSource* s = bgmSource.get()) {
        pauseTime = s->time();
        s->pause();
    }
}

void SoundMgr::UnPauseTimeBGM() {
    if (eng::AudioSource* s = bgmSource.get()) {
        s->unpause();
        s->setTime(pauseTime);
    }
}

void SoundMgr::ReplayBGM() {
    if (eng::AudioSource* s = bgmSource.get()) {
        s->stop();
        s->play();
    }
}

void SoundMgr::StopBGM() {
    bgmFilePath.clear();
    if (eng::AudioSource* s = bgmSource.get()) {
        s->stop();
        s->setClip(nullptr);
    }
}

// ---------------------------------------------------------------- fades

SequenceHandle SoundMgr::FadeIn(float duration, std::function<void()> callback) {
    return Fade(
        duration, [](float t) { return t * t; }, std::move(callback));
}

SequenceHandle SoundMgr::FadeOut(float duration, std::function<void()> callback) {
    return Fade(
        duration, [](float t) { return 1.0f - t * t; }, std::move(callback));
}

SequenceHandle SoundMgr::Fade(float duration, std::function<float(float)> lerpToVolume,
                              std::function<void()> callback) {
    auto step = [this, f = std::move(lerpToVolume)](float t) {
        const float v = f ? f(t) : 1.0f;
        if (eng::AudioSource* s = bgmSource.get()) s->setVolume(v * bgmVolume);
        for (PlayingAudio& p : seSourceList) p.ChangeVolume(v * seVolume);
        for (auto& [path, p] : seLoopSourceDic) p.ChangeVolume(v * seVolume);
        for (PlayingAudio& p : voiceSourceList) p.ChangeVolume(v);
    };
    return TimedCallbacks::CallLerpSmooth(*this, duration, std::move(step), std::move(callback));
}

SequenceHandle SoundMgr::ReturnPause() {
    return TimedCallbacks::CallWaitForFrame(*this, 20, [this] {
        isPausing = false;
        UnPauseBGM();
        FadeIn(1.0f, ActionExtensions::EmptyAction());
    });
}
