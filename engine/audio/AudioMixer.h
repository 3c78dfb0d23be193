#pragma once
// Our software mixer: a table of voices, each playing one clip with its own
// volume, pitch (linear-interpolation resampling), mute and loop flags, summed
// into interleaved stereo float frames at AudioClip::kMixRate.
//
// Threads: render() runs on the audio device's thread; everything else is
// called from the main thread. One mutex guards the voice table; render holds
// it for one buffer (a few microseconds of work), so the main thread never
// waits long. The mixer only knows clips and numbers, never scene objects, and
// clips and streams are only released by main-thread calls, outside the lock.
// A voice playing a streamed clip reads it through an AudioStream of its own.
//
// Voices are named by ids that carry a generation, so a stale id of a released
// voice is recognised and ignored instead of steering its slot's next user.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

namespace eng {

using VoiceId = uint64_t;  // 0 = none

struct VoiceParams {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 2 = twice as fast and an octave up
    bool mute = false;    // silent but still advancing
    bool loop = false;
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    // Pitch is kept in this range: a voice never stands still or runs backwards.
    static constexpr float kMinPitch = 1.0f / 256.0f;
    static constexpr float kMaxPitch = 16.0f;

    VoiceId createVoice();
    // Stops the voice and drops its clip; the id becomes invalid.
    void destroyVoice(VoiceId id);
    bool isValid(VoiceId id) const;

    // Changing the clip stops the voice.
    void setClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    void setParams(VoiceId id, const VoiceParams& params);

    // Starts from the beginning, or from the position set while stopped.
    void play(VoiceId id);
    // Stops and rewinds.
    void stop(VoiceId id);
    void pause(VoiceId id);
    void unpause(VoiceId id);
    // Playing and not paused (also while the whole mixer is paused).
    bool isPlaying(VoiceId id) const;
    bool isPaused(VoiceId id) const;
    // Seconds into the clip.
    double position(VoiceId id) const;
    void setPosition(VoiceId id, double seconds);

    // The global pause: output is silent and no voice advances.
    void setPaused(bool paused);
    bool paused() const;
    void setMasterVolume(float volume);
    float masterVolume() const;

    size_t playingVoices() const;

    // What voices do with clips not decoded yet:
    //   Background  play() decodes a short clip and starts a streamed one's
    //               decoder thread, which the voice waits for: a device
    //   Skip        output nobody hears: no voice is mixed, they only advance,
    //               and nothing is decoded
    //   Inline      render() decodes first (a silent backend keeping its output)
    enum class PendingClips { Background, Skip, Inline };
    void setPendingClips(PendingClips mode);

    // Audio thread: writes `frames` stereo frames (2 × frames floats) into out.
    void render(float* out, int frames);

    // Main thread: one warning for each clip of a voice whose data turned out
    // damaged since the last call.
    void reportDamagedClips();

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double pos = 0;  // in clip frames
        State state = State::Stopped;
        std::unique_ptr<AudioStream> stream;  // streamed clips only
        bool resync = false;                  // the stream must seek to pos first
    };
    struct Slot {
        Voice voice;
        uint32_t generation = 1;
        bool used = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void mixStreamed(Voice& v, float* out, int frames);
    template <class Frames>
    static void mixFrames(Voice& v, float* out, int frames, float master, Frames&& frameAt);
    static void advanceVoice(Voice& v, int frames);

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    bool paused_ = false;
    PendingClips pending_ = PendingClips::Background;
    float master_ = 1.0f;
};

}  // namespace eng
