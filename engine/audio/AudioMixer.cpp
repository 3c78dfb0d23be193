/*
 * Keeps a table of voices and adds the playing ones into an output buffer. Game code holds a
 * VoiceId and changes a voice through it, while render() is called by the backend, possibly from
 * another thread; mutex_ guards the table for both. For each playing voice render() picks a path
 * by clip type and by pending_: mix from decoded samples, mix from a stream, only move the
 * position, or wait. Slow work such as decoding for a device or ending a stream is kept outside
 * the lock so the sound does not stall.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The low half of an id is the slot plus one, so 0 is never a voice; the high half is the slot's
// generation. Slot 3 in generation 2 is 0x0000000200000004.
uint32_t slotOf(VoiceId id) { return static_cast<uint32_t>(id & 0xffffffffu) - 1; }
uint32_t generationOf(VoiceId id) { return static_cast<uint32_t>(id >> 32); }
VoiceId makeId(uint32_t slot, uint32_t generation) {
    return (static_cast<VoiceId>(generation) << 32) | static_cast<VoiceId>(slot + 1);
}

VoiceParams sanitized(VoiceParams p) {
    // std::clamp lets NaN through, so finiteness is tested first. A NaN pitch would spoil the
    // position, which later becomes a sample index.
    p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch) : 1.0f;
    return p;
}

}  // namespace

// Call with mutex_ held, and drop the pointer before unlocking: createVoice() may grow slots_ and
// move its voices.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    if (id == 0) return nullptr;
    uint32_t s = slotOf(id);
    // A stale id fails here, since its slot is unused or has moved on to another generation.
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
    // A reused slot starts from defaults; its generation was already raised when the last voice
    // was destroyed.
    slots_[s].voice = Voice{};
    return makeId(s, slots_[s].generation);
}

void AudioMixer::destroyVoice(VoiceId id) {
    // Freed after the lock is released: a stream's end waits for its decoder thread.
    std::shared_ptr<const AudioClip> dropped;
    std::unique_ptr<AudioStream> droppedStream;
    {
        std::lock_guard lock(mutex_);
        if (!find(id)) return;
        Slot& slot = slots_[slotOf(id)];
        dropped = std::move(slot.voice.clip);
        droppedStream = std::move(slot.voice.stream);
        slot.voice = Voice{};
        slot.used = false;
        // Makes old copies of the id invalid before the slot can be handed out again.
        slot.generation++;
        freeSlots_.push_back(slotOf(id));
    }
}

bool AudioMixer::isValid(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

void AudioMixer::setClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    std::unique_ptr<AudioStream> dropped;  // as the old clip, released after the lock
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v) return;
    // The old clip ends up in the parameter, which outlives the lock like `dropped`, so neither is
    // freed while the audio thread may be waiting.
    std::swap(v->clip, clip);
    dropped = std::move(v->stream);
    v->state = State::Stopped;
    v->pos = 0;
    v->resync = false;
}

void AudioMixer::setParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->params = sanitized(params);
}

void AudioMixer::play(VoiceId id) {
    // A device's clip is decoded, or its stream's thread started, outside the
    // lock: the audio callback never waits for either.
    std::shared_ptr<const AudioClip> clip;
    bool needsStream = false;
    {
        std::lock_guard lock(mutex_);
        const Voice* v = find(id);
        if (!v || !v->clip || v->clip->frames() == 0) return;
        // `clip` stays null in the other modes, which skips all the preparation below.
        if (pending_ == PendingClips::Background) clip = v->clip;
        needsStream = clip && clip->streamed() && !v->stream;
    }
    std::unique_ptr<AudioStream> made;  // released after the lock when not taken
    if (clip && !clip->streamed()) clip->prefetch();
    if (needsStream) made = std::make_unique<AudioStream>(clip, true);

    std::lock_guard lock(mutex_);
    // The lock was open meanwhile, so the voice may be gone or hold another clip: everything is
    // looked up and tested again.
    Voice* v = find(id);
    if (!v || !v->clip || v->clip->frames() == 0) return;
    // Playing or paused voices restart from the top. A stopped one keeps its position, so a
    // setPosition() made before play() counts.
    if (v->state != State::Stopped) v->pos = 0;
    v->state = State::Playing;
    if (!v->clip->streamed()) return;
    // Taken only if it was made for the clip the voice holds now; otherwise `made` is dropped once
    // the lock is released.
    if (!v->stream && made && made->clip() == v->clip) v->stream = std::move(made);
    v->resync = true;  // from the top, or from the position set while stopped
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->state = State::Stopped;
        v->pos = 0;
        v->resync = true;
    }
}

void AudioMixer::pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    // Only a playing voice can pause, so a stopped one cannot be brought to life by pause() and
    // unpause().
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
    // Kept on a real frame, as mixing reads the sample at this index: in a clip of 44100 frames,
    // asking for 10 seconds gives 44099.
    v->pos = std::clamp(seconds * v->clip->sampleRate(), 0.0, std::max(0.0, frames - 1));
    v->resync = true;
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
    // Voices add into the buffer, so it must start at zero. This also makes a paused mixer return
    // silence, with the voices holding their positions.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Slot& s : slots_) {
        Voice& v = s.voice;
        if (!s.used || v.state != State::Playing) continue;
        // `clip` cannot be null here: play() refuses a voice without one, and setClip() stops the
        // voice.
        if (v.clip->streamed()) {
            mixStreamed(v, out, frames);
            continue;
        }
        if (v.clip->ready() || pending_ == PendingClips::Inline) {
            // In Inline mode samples() decodes the clip right here, under the lock, the first time
            // it is heard.
            const float* data = v.clip->samples().data();
            const int channels = v.clip->channels();
            const size_t length = v.clip->frames();
            mixFrames(v, out, frames, master_, [&](size_t i, size_t next, float* a, float* b) {
                for (int c = 0; c < channels; ++c) {
                    a[c] = data[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                    b[c] = next < length ? data[next * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0.0f;
                }
                return true;
            });
        } else if (pending_ == PendingClips::Skip) {
            advanceVoice(v, frames);
        }
        // else: the voice waits where it stands for its clip's decoding
    }
    const size_t n = static_cast<size_t>(frames) * kChannels;
    // Clamped after all voices are summed: two at 0.7 make 1.4, which becomes 1.0.
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::setPendingClips(PendingClips mode) {
    std::lock_guard lock(mutex_);
    pending_ = mode;
}

void AudioMixer::advanceVoice(Voice& v, int frames) {
    // Step by step, as mixVoice moves, so a position reads the same either way.
    const double length = static_cast<double>(v.clip->frames());
    // Clip frames per output frame: at pitch 2 a 44100 Hz clip moves 2, a 22050 Hz one moves 1.
    const double step = static_cast<double>(v.params.pitch) * v.clip->sampleRate() / AudioClip::kMixRate;
    for (int f = 0; f < frames; ++f) {
        v.pos += step;
        if (v.pos >= length) {
            if (!v.params.loop) {
                v.state = State::Stopped;
                v.pos = 0;
                return;
            }
            // The remainder is kept so a loop does not drift: with 100 frames, 102.5 becomes 2.5.
            // fmod also copes with a step longer than the clip.
            v.pos = std::fmod(v.pos, length);
        }
    }
}

void AudioMixer::mixStreamed(Voice& v, float* out, int frames) {
    if (pending_ == PendingClips::Skip) {
        advanceVoice(v, frames);
        // The position moved without the stream, so the stream must seek before it is next mixed.
        v.resync = true;
        return;
    }
    if (!v.stream) {
        // A device's voice got its stream at play(); a silent backend decodes here.
        if (pending_ != PendingClips::Inline) return;
        v.stream = std::make_unique<AudioStream>(v.clip, false);
        v.resync = true;
    }
    AudioStream& stream = *v.stream;
    if (v.resync) {
        // Seeks happen here, on the rendering side; the control methods only set `resync`.
        stream.seek(static_cast<size_t>(v.pos));
        v.resync = false;
    }
    const int channels = v.clip->channels();
    const size_t length = v.clip->frames();
    // Running short, the voice holds where it is for the rest of the buffer.
    mixFrames(v, out, frames, master_, [&](size_t i, size_t next, float* a, float* b) {
        // One frame is enough at a clip's end, where silence follows. When looping, `next` is 0
        // there, so two are asked for and the second is the clip's first.
        const size_t want = next < length ? 2 : 1;
        if (stream.fetch(i, want) < want) return false;
        for (int c = 0; c < channels; ++c) {
            a[c] = stream.at(0, c);
            b[c] = next < length ? stream.at(1, c) : 0.0f;
        }
        return true;
    });
    stream.release();
}

// The mixing loop shared by both kinds of clip. `frameAt` fills `a` with frame i and `b` with the
// one after it, or returns false when they are not there yet.
template <class Frames>
void AudioMixer::mixFrames(Voice& v, float* out, int frames, float master, Frames&& frameAt) {
    const AudioClip& clip = *v.clip;
    const size_t length = clip.frames();
    const int channels = clip.channels();
    const double step = static_cast<double>(v.params.pitch) * clip.sampleRate() / AudioClip::kMixRate;
    const float gain = v.params.mute ? 0.0f : v.params.volume * master;
    const bool loop = v.params.loop;

    float a[2], b[2];
    for (int f = 0; f < frames; ++f) {
        const size_t i = static_cast<size_t>(v.pos);
        const float frac = static_cast<float>(v.pos - static_cast<double>(i));
        // The frame after the last is the first when looping, silence otherwise.
        const size_t next = i + 1 < length ? i + 1 : (loop ? 0 : length);
        // Leaves before the position moves, so the voice resumes at this same frame in a later
        // buffer.
        if (!frameAt(i, next, a, b)) return;
        for (int c = 0; c < kChannels; ++c) {
            // A mono clip feeds its one channel to each output channel.
            const int src = channels == 1 ? 0 : c;
            // A straight line between the two frames: at position 10.25 with 0.4 and 0.8 the value
            // is 0.4 + 0.4 * 0.25 = 0.5, then the gain applies.
            out[static_cast<size_t>(f) * kChannels + static_cast<size_t>(c)] +=
                (a[src] + (b[src] - a[src]) * frac) * gain;
        }
        v.pos += step;
        if (v.pos >= static_cast<double>(length)) {
            if (loop) {
                v.pos = std::fmod(v.pos, static_cast<double>(length));
            } else {
                v.state = State::Stopped;
                // Back to the start, so the next play() begins at the top.
                v.pos = 0;
                return;
            }
        }
    }
}

void AudioMixer::reportDamagedClips() {
    std::vector<std::string> names;
    {
        std::lock_guard lock(mutex_);
        for (const Slot& s : slots_) {
            // takeDamage() answers true once per clip, so voices sharing a damaged clip add its
            // name a single time. Names are copied here and logged after the lock, keeping log
            // output from holding up render().
            if (s.used && s.voice.clip && s.voice.clip->takeDamage()) names.push_back(s.voice.clip->name());
        }
    }
    for (const std::string& name : names)
        Log::warn("audio clip '" + name + "': damaged data; it plays as silence from there on");
}

}  // namespace eng
