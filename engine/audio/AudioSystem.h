#pragma once
// The engine's audio service: owns the mixer and the backend that plays it,
// and keeps the silent backend in step with the frames. Audio sources find it
// through World::system<AudioSystem>(); without one in the world they are
// silent and never report playing.
//
//   world.addSystem(AudioSystem::createDevice());   // the game: SDL, silent if no device
//   world.addSystem(AudioSystem::createSilent());   // tests and tools
//
// Audio runs on real time: the game's time scale neither slows nor stops it;
// setPaused does (while an advert shows).
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/System.h"

namespace eng {

class SilentAudioBackend;

class AudioSystem : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // An SDL device; falls back to the silent backend (one warning) when none opens.
    static std::unique_ptr<AudioSystem> createDevice();
    static std::unique_ptr<AudioSystem> createSilent();

    // The global pause: everything goes quiet and stands still; sources keep
    // reporting playing, so nothing is cleaned up meanwhile.
    void setPaused(bool paused) { mixer_->setPaused(paused); }
    bool paused() const { return mixer_->paused(); }
    void setMasterVolume(float v) { mixer_->setMasterVolume(v); }
    float masterVolume() const { return mixer_->masterVolume(); }

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    // The silent backend, or nullptr when a device plays.
    SilentAudioBackend* silentBackend();

    void frameBegin(World& world) override;

private:
    std::shared_ptr<AudioMixer> mixer_;  // shared: sources keep a weak handle for their voices
    std::unique_ptr<AudioBackend> backend_;
    double lastRealTime_ = 0;
};

}  // namespace eng
