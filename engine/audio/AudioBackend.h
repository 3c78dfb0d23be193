#pragma once
// Where the mixer's output goes. A backend pulls frames from the mixer at its
// own pace: a sound device from its callback thread, the silent backend in
// step with the game's frames.
namespace eng {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Begins pulling from `mixer`, which outlives the backend's use of it.
    // False when no output could be opened.
    virtual bool start(AudioMixer& mixer) = 0;
    // Stops pulling; after it returns the mixer is not touched again.
    virtual void stop() = 0;
    // Once per game frame with the real seconds that passed. Backends with a
    // clock of their own ignore it.
    virtual void advance(double seconds) {}
};

}  // namespace eng
