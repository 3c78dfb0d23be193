#pragma once
// Plays one clip at a time on its object, through the world's AudioSystem.
// The clip is shared, not owned. The source holds one mixer voice, taken on
// its first play and given back when the component is destroyed.
//
// Scene and template fields: "clip" (resource path), "volume", "pitch",
// "mute", "loop", "playOnAwake" (plays when enabled; off unless set). A clip
// that is missing or cannot be decoded is warned about once by its loader and
// leaves the source silent; the scene or template is still created.
//
// Disabling the component or its object stops the sound. With no clip, or no
// AudioSystem in the world, play() is silent (one warning) and isPlaying()
// stays false.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return params_.volume; }
    void setVolume(float v);
    float pitch() const { return params_.pitch; }
    void setPitch(float p);
    bool mute() const { return params_.mute; }
    void setMute(bool m);
    bool loop() const { return params_.loop; }
    void setLoop(bool l);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // From the start (or from the time set while stopped); restarts a playing sound.
    void play();
    // Stops and rewinds.
    void stop();
    void pause();
    void unpause();
    // True from play() until the clip ends (never for looping clips) or it is
    // stopped or paused. The global pause does not change it.
    bool isPlaying() const;
    bool isPaused() const;

    // Playback position in seconds into the clip.
    float time() const;
    void setTime(float seconds);

    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The voice, created on demand; nullptr mixer when there is no audio system.
    AudioMixer* voice();
    void releaseVoice();
    void pushParams();

    std::shared_ptr<AudioClip> clip_;
    bool clipUnavailable_ = false;  // the file named a clip that could not be loaded
    VoiceParams params_;
    bool playOnAwake_ = false;
    std::weak_ptr<AudioMixer> mixer_;  // the mixer that owns voice_
    VoiceId voice_ = 0;
};

}  // namespace eng
