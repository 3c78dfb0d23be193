/*
 * Starts a backend on a shared mixer and puts a silent one in its place if that fails, so backend_
 * is set from construction on. Each frame then passes the real time elapsed to the backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : mixer_(std::make_shared<AudioMixer>()), backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    if (!backend_->start(*mixer_)) {
        Log::warn(std::string("audio: backend '") + backend_->name() + "' did not start; audio is silent");
        backend_ = std::make_unique<SilentAudioBackend>();
        backend_->start(*mixer_);
    }
    // Without this baseline the first frame would advance by all the time since startup: created
    // at 5 s, with a frame at 5.02 s, it advances 0.02 s.
    if (World* w = World::current()) lastRealTime_ = w->time().realtimeSinceStartup;
}

AudioSystem::~AudioSystem() {
    // The device thread must be gone before the mixer can go.
    backend_->stop();
}

std::unique_ptr<AudioSystem> AudioSystem::createDevice() {
    return std::make_unique<AudioSystem>(std::make_unique<SdlAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::createSilent() {
    return std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
}

SilentAudioBackend* AudioSystem::silentBackend() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void AudioSystem::frameBegin(World& world) {
    double now = world.time().realtimeSinceStartup;
    double dt = now - lastRealTime_;
    lastRealTime_ = now;
    // Advancing first lets damage found during it be reported in the same frame.
    backend_->advance(dt);
    mixer_->reportDamagedClips();
}

}  // namespace eng
