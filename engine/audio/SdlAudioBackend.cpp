/*
 * Opens an SDL audio device whose callback has the mixer render straight into SDL's buffer.
 * start() first undoes any earlier start, and stop() releases only what was acquired, so it also
 * serves as cleanup after a half-finished start. The mixer is held by address and must outlive the
 * open device.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace eng {

void SdlAudioBackend::callback(void* mixer, uint8_t* stream, int bytes) {
    // SDL counts bytes: with two channels of 4-byte floats, 8192 bytes are 1024 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    static_cast<AudioMixer*>(mixer)->render(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioBackend::start(AudioMixer& mixer) {
    stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    // Set before the device is opened, so that stop() on the failure path also gives the subsystem
    // back.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = static_cast<Uint16>(bufferFrames_);
    want.callback = &SdlAudioBackend::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to the device's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::warn(std::string("audio: cannot open a device: ") + SDL_GetError());
        stop();
        return false;
    }
    // SDL opens devices paused; the callback runs only from here on.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::stop() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer is free afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

}  // namespace eng
