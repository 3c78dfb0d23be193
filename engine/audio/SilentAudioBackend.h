#pragma once
// A backend without a device: each game frame it mixes exactly as many frames
// as that frame's real time holds, on the main thread, and throws them away
// (or keeps them, for tests that inspect the output). Sounds therefore start,
// advance and end with the frames, so tests can step a world and ask whether
// a source is still playing.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool start(AudioMixer& mixer) override;
    void stop() override;
    void advance(double seconds) override;

    // Mixes `frames` frames now, as if that much time had passed.
    void renderFrames(int64_t frames);

    // Keeps every mixed frame (interleaved stereo) until cleared; long clips
    // are then decoded, as for a device.
    void setCapture(bool on);
    const std::vector<float>& captured() const { return captured_; }
    void clearCapture() { captured_.clear(); }
    int64_t framesRendered() const { return rendered_; }

private:
    AudioMixer* mixer_ = nullptr;
    double seconds_ = 0;    // real time the backend has been told about
    int64_t rendered_ = 0;  // frames mixed so far
    bool capture_ = false;
    std::vector<float> captured_;
    std::vector<float> scratch_;
};

}  // namespace eng
