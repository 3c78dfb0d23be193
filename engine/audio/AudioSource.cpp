/*
 * Turns component calls into calls on one mixer voice. Clip and parameters are kept here as well,
 * so they can be set before a voice exists and are handed over when voice() creates one. Only
 * play() and setTime() go through voice(); the rest lock the weak mixer handle and, without a
 * voice, leave the mixer alone or answer false or zero.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() { releaseVoice(); }

// An expired mixer_ counts as having no voice, so the next call takes a new one from the world's
// current AudioSystem and overwrites the stale id. The pointer returned does not keep the mixer
// alive; use it at once.
AudioMixer* AudioSource::voice() {
    if (auto m = mixer_.lock(); m && voice_ != 0) return m.get();
    auto* system = world().system<AudioSystem>();
    if (!system) {
        Log::warnOnce("audio.nosystem", "audio: no AudioSystem in the world; sounds are silent");
        return nullptr;
    }
    mixer_ = system->sharedMixer();
    voice_ = system->mixer().createVoice();
    system->mixer().setParams(voice_, params_);
    system->mixer().setClip(voice_, clip_);
    return &system->mixer();
}

// Runs from onDestroy() and again from the destructor; the zeroed id makes the second call do
// nothing.
void AudioSource::releaseVoice() {
    if (auto m = mixer_.lock(); m && voice_ != 0) m->destroyVoice(voice_);
    voice_ = 0;
    mixer_.reset();
}

void AudioSource::pushParams() {
    if (auto m = mixer_.lock(); m && voice_ != 0) m->setParams(voice_, params_);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    // A null clip set from here on is no longer a failed load, so play() may warn about it.
    clipUnavailable_ = false;
    if (auto m = mixer_.lock(); m && voice_ != 0) m->setClip(voice_, clip_);
}

void AudioSource::setVolume(float v) {
    // std::clamp would let NaN through, so non-finite values are caught first: 1.5 becomes 1, but
    // infinity becomes 0.
    params_.volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    pushParams();
}

void AudioSource::setPitch(float p) {
    params_.pitch = std::isfinite(p) ? std::clamp(p, AudioMixer::kMinPitch, AudioMixer::kMaxPitch) : 1.0f;
    pushParams();
}

void AudioSource::setMute(bool m) {
    params_.mute = m;
    pushParams();
}

void AudioSource::setLoop(bool l) {
    params_.loop = l;
    pushParams();
}

void AudioSource::play() {
    // Enabled on an active object is enough: a sibling may play it from its
    // own onCreate before this component's turn in the same activation.
    if (!enabled() || !object().activeInHierarchy() || isDestroying()) {
        Log::warnOnce("audio.inactive:" + object().name(),
                      "audio: cannot play a disabled source on '" + object().name() + "'");
        return;
    }
    if (!clip_) {
        if (clipUnavailable_) return;  // its loader has said why, once
        Log::warnOnce("audio.noclip:" + object().name(), "audio: source on '" + object().name() + "' has no clip");
        return;
    }
    if (AudioMixer* m = voice()) m->play(voice_);
}

void AudioSource::stop() {
    if (auto m = mixer_.lock(); m && voice_ != 0) m->stop(voice_);
}

void AudioSource::pause() {
    if (auto m = mixer_.lock(); m && voice_ != 0) m->pause(voice_);
}

void AudioSource::unpause() {
    if (auto m = mixer_.lock(); m && voice_ != 0) m->unpause(voice_);
}

bool AudioSource::isPlaying() const {
    auto m = mixer_.lock();
    return m && voice_ != 0 && m->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
    auto m = mixer_.lock();
    return m && voice_ != 0 && m->isPaused(voice_);
}

float AudioSource::time() const {
    auto m = mixer_.lock();
    return m && voice_ != 0 ? static_cast<float>(m->position(voice_)) : 0.0f;
}

// A time set on a disabled source that has no voice yet is dropped, not remembered for later.
void AudioSource::setTime(float seconds) {
    if (!clip_) return;
    // Seeking needs the voice even before the first play.
    if (!isActiveAndEnabled() && voice_ == 0) return;
    if (AudioMixer* m = voice()) m->setPosition(voice_, seconds);
}

void AudioSource::read(FieldReader& fields) {
    // A sound that cannot be found or decoded leaves this source silent; it
    // never stops the scene or template it is part of.
    fields.readOptionalAsset("clip", clip_, &clipUnavailable_);
    // Starting from the current values, an absent field changes nothing; a present one goes
    // through the setter and its clamping.
    float v = params_.volume, p = params_.pitch;
    if (fields.read("volume", v)) setVolume(v);
    if (fields.read("pitch", p)) setPitch(p);
    fields.read("mute", params_.mute);
    fields.read("loop", params_.loop);
    fields.read("playOnAwake", playOnAwake_);
}

void AudioSource::onEnable() {
    // Checking the clip here keeps a source without one from warning each time it is enabled.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { releaseVoice(); }

}  // namespace eng
