#pragma once
// Output through an SDL audio device. SDL calls the mixer from its own thread
// and converts our stereo float frames to whatever the device wants.
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
public:
    // Frames per device buffer: about 23 ms at 44.1 kHz.
    explicit SdlAudioBackend(int bufferFrames = 1024) : bufferFrames_(bufferFrames) {}
    ~SdlAudioBackend() override { stop(); }

    const char* name() const override { return "sdl"; }
    bool start(AudioMixer& mixer) override;
    void stop() override;

private:
    static void callback(void* mixer, uint8_t* stream, int bytes);

    int bufferFrames_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace eng
