#pragma once
// Hooks that animation events call on an animated object: play an effect (by
// name, with a copy limit, with a pitch, or one at random from a group),
// vibrate, raise scene events, set a random integer on the object's Animator,
// destroy or deactivate the object. An Animator on the same object delivers
// its events here by name ("OnPlaySE", "OnEvent2", ...).
//
// Scene fields: "randomIntMin", "randomIntMax", "randomPlaySEFilenames" and
// "randomPlayVoiceFilenames" (arrays of arrays of names below "Sounds/").
// The scene events are filled by code (AddListener).
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

// A group of clip names to pick from.
struct FilenameArray {
    std::vector<std::string> filenames;
    // A uniformly chosen name; "" for an empty group.
    std::string GetRandom() const;
};

class AnimationListener : public eng::Component, public eng::AnimationEventReceiver {
public:
    using SceneEvent = eng::UiEvent<>;

    int randomIntMin = 0;
    int randomIntMax = 0;
    std::vector<FilenameArray> randomPlaySEFilenames;
    std::vector<FilenameArray> randomPlayVoiceFilenames;
    SceneEvent onEvent1;  // the girl: end of the found animation
    SceneEvent onEvent2;  // the girl: a footstep
    SceneEvent onEvent3;
    std::vector<SceneEvent> eventArray;
    eng::Ref<eng::Animator> animator;         // the one on this object, taken when created
    std::string randomIntHash = "RandomInt";  // the animator parameter OnRandomInt sets

    // ---- animation-event hooks
    // A listener's std::out_of_range comes back with this object's path in front.
    void OnEvent1();
    void OnEvent2();
    void OnEvent3();
    void OnEventArray(int index);
    void OnRandomInt();
    void OnPlaySE(const std::string& filename);
    void OnPlaySEMaxCount(const eng::AnimationEvent& event);  // string: name, int: copy limit
    void OnPlaySEVolume(const eng::AnimationEvent& event);    // string: name, float: pitch
    void OnPlayRandomSE(int index);
    void OnPlayVibrationOnce();
    void OnPlayVibrationOnceStrong();
    void OnPlayVibrationOnceWeak();
    void OnPlayVibrationDoubleStrong();
    void OnPlayVibrationDoubleWeak();
    void OnPlayVibrationTriple();
    void DestroyObject();
    void DisableObject();

    // "Root/Child/This": names from the scene root down.
    std::string FullPath() const;

    bool onAnimationEvent(const eng::AnimationEvent& event) override;
    void read(eng::FieldReader& fields) override;
    void onCreate() override;

private:
    static void Play(const std::string& filename, int maxCount, float pitch);
};
