#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

uint32_t slotOf(VoiceId id) { return static_cast<uint32_t>(id & 0xffffffffu) - 1; }
uint32_t generationOf(VoiceId id) { return static_cast<uint32_t>(id >> 32); }
VoiceId makeId(uint32_t slot, uint32_t generation) {
    return (static_cast<VoiceId>(generation) << 32) | static_cast<VoiceId>(slot + 1);
}

VoiceParams sanitized(VoiceParams p) {
    p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch) : 1.0f;
    return p;
}

}  // namespace

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    if (id == 0) return nullptr;
    uint32_t s = slotOf(id);
    if (s >= slots_.size() || !slots_[s].used || slots_[s].generation != generationOf(id)) return nullptr;
    return &slots_[s].voice;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const { return const_cast<AudioMixer*>(this)->find(id); }

VoiceId AudioMixer::createVoice() {
    std::lock_guard lock(mutex_);
    uint32_t s;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        s = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[s].used = true;
    slots_[s].voice = Voice{};
    return makeId(s, slots_[s].generation);
}

void AudioMixer::destroyVoice(VoiceId id) {
    std::shared_ptr<const AudioClip> dropped;  // freed after the lock is released
    {
        std::lock_guard lock(mutex_);
        if (!find(id)) return;
        Slot& slot = slots_[slotOf(id)];
        dropped = std::move(slot.voice.clip);
        slot.voice = Voice{};
        slot.used = false;
        slot.generation++;
        freeSlots_.push_back(slotOf(id));
    }
}

bool AudioMixer::isValid(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

void AudioMixer::setClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v) return;
    std::swap(v->clip, clip);  // the old clip is released with `clip` after the lock
    v->state = State::Stopped;
    v->pos = 0;
}

void AudioMixer::setParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->params = sanitized(params);
}

void AudioMixer::play(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v || !v->clip || v->clip->frames() == 0) return;
    if (v->state != State::Stopped) v->pos = 0;
    v->state = State::Playing;
    if (pending_ == PendingClips::Background) v->clip->prefetch();
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->state = State::Stopped;
        v->pos = 0;
    }
}

void AudioMixer::pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id); v && v->state == State::Playing) v->state = State::Paused;
}

void AudioMixer::unpause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id); v && v->state == State::Paused) v->state = State::Playing;
}

bool AudioMixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && v->state == State::Playing;
}

bool AudioMixer::isPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && v->state == State::Paused;
}

double AudioMixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v || !v->clip || v->clip->sampleRate() <= 0) return 0;
    return v->pos / v->clip->sampleRate();
}

void AudioMixer::setPosition(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v || !v->clip || !std::isfinite(seconds)) return;
    double frames = static_cast<double>(v->clip->frames());
    v->pos = std::clamp(seconds * v->clip->sampleRate(), 0.0, std::max(0.0, frames - 1));
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

size_t AudioMixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const Slot& s : slots_) n += s.used && s.voice.state == State::Playing;
    return n;
}

void AudioMixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Slot& s : slots_) {
        if (!s.used || s.voice.state != State::Playing) continue;
        const bool ready = s.voice.clip->ready() || pending_ == PendingClips::Inline;
        if (ready)
            mixVoice(s.voice, out, frames, master_);
        else if (pending_ == PendingClips::Skip)
            advanceVoice(s.voice, frames);
        // else: the voice waits where it stands for its clip's decoding
    }
    const size_t n = static_cast<size_t>(frames) * kChannels;
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::setPendingClips(PendingClips mode) {
    std::lock_guard lock(mutex_);
    pending_ = mode;
}

void AudioMixer::advanceVoice(Voice& v, int frames) {
    // Step by step, as mixVoice moves, so a position reads the same either way.
    const double length = static_cast<double>(v.clip->frames());
    const double step = static_cast<double>(v.params.pitch) * v.clip->sampleRate() / AudioClip::kMixRate;
    for (int f = 0; f < frames; ++f) {
        v.pos += step;
        if (v.pos >= length) {
            if (!v.params.loop) {
                v.state = State::Stopped;
                v.pos = 0;
                return;
            }
            v.pos = std::fmod(v.pos, length);
        }
    }
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames, float master) {
    const AudioClip& clip = *v.clip;
    const size_t length = clip.frames();
    const int channels = clip.channels();
    const float* data = clip.samples().data();
    const double step = static_cast<double>(v.params.pitch) * clip.sampleRate() / AudioClip::kMixRate;
    const float gain = v.params.mute ? 0.0f : v.params.volume * master;
    const bool loop = v.params.loop;

    for (int f = 0; f < frames; ++f) {
        const size_t i = static_cast<size_t>(v.pos);
        const float frac = static_cast<float>(v.pos - static_cast<double>(i));
        // The frame after the last is the first when looping, silence otherwise.
        const size_t next = i + 1 < length ? i + 1 : (loop ? 0 : length);
        for (int c = 0; c < kChannels; ++c) {
            const int src = channels == 1 ? 0 : c;
            const float a = data[i * static_cast<size_t>(channels) + static_cast<size_t>(src)];
            const float b =
                next < length ? data[next * static_cast<size_t>(channels) + static_cast<size_t>(src)] : 0.0f;
            out[static_cast<size_t>(f) * kChannels + static_cast<size_t>(c)] += (a + (b - a) * frac) * gain;
        }
        v.pos += step;
        if (v.pos >= static_cast<double>(length)) {
            if (loop) {
                v.pos = std::fmod(v.pos, static_cast<double>(length));
            } else {
                v.state = State::Stopped;
                v.pos = 0;
                return;
            }
        }
    }
}

}  // namespace eng
