#pragma once
// A call placed at a time of an animation clip: the name of an operation and
// optional arguments, delivered to the animated object when playback passes it.
#include <string>

namespace eng {

struct AnimationEvent {
    float time = 0;    // seconds into the clip
    std::string name;  // the operation to call
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

// Implemented by components that take animation events of the Animator on
// their object. Return true when the name meant something to this receiver;
// an event no one takes is reported once.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool onAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace eng
