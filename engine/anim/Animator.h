#pragma once
// Runs an AnimatorController on its object: parameter values, the current
// state and its time, the poses of the state's clip, and its events.
//
// Each frame (the AnimationSystem, after the frame updates) the animator
//   1. takes the first transition whose conditions hold without waiting for an
//      exit time (any-state transitions first, then the current state's);
//   2. plays the state's clip on by the frame's time × speed × state speed;
//      a transition with an exit time fires at that exact time and the time
//      left over plays on in the next state;
//   3. writes the clip's values and fires the events it passed, each once per
//      loop: to handlers added with addEventHandler for that name, and to
//      every component on the object that is an AnimationEventReceiver.
// A trigger stays set until a transition uses it (or resetTrigger).
// Disabling and enabling the animator starts it over (default state, default
// parameter values) unless keepStateOnDisable is set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

struct AnimatorStateInfo {
    int stateIndex = -1;
    std::string_view name;
    float normalizedTime = 0;  // 1 per pass of the clip; keeps growing past 1
    float length = 0;          // seconds of one pass
    bool loop = false;
    float speed = 1;  // the state's speed (times its speed parameter)
    bool isName(std::string_view n) const { return stateIndex >= 0 && name == n; }
};

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    using EventHandler = std::function<void(const AnimationEvent&)>;

    Animator();
    ~Animator() override;

    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // ---- parameters (an unknown name or a wrong type is reported once and ignored)
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }
    UpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(UpdateMode m) { updateMode_ = m; }
    bool keepStateOnDisable() const { return keepState_; }
    void setKeepStateOnDisable(bool on) { keepState_ = on; }

    // Jumps to a state at a normalised time; false for an unknown state.
    bool play(std::string_view state, float normalizedTime = 0);
    AnimatorStateInfo currentStateInfo() const;
    bool isInState(std::string_view state) const { return currentStateInfo().isName(state); }

    // Called for events of that name, in the order added. Returns an id.
    int addEventHandler(std::string eventName, EventHandler handler);
    void removeEventHandler(int id);

    // Plays on by `seconds` of game time (times speed). 0 writes the current pose.
    void advance(float seconds);
    // Finds the animated children again (after the hierarchy changed).
    void rebind();

    // Fields: controller (resource path), speed, updateMode ("normal" or
    // "unscaled"), keepStateOnDisable.
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

    // The AnimationSystem's step over every enabled animator.
    static void stepAll(float scaledDelta, float unscaledDelta);
    static size_t liveCount();

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct BoundFloat {
        Ref<SceneObject> target;
        AnimatedProperties::FloatSetter set = nullptr;
        const AnimationCurve* curve = nullptr;
    };
    struct BoundSprite {
        Ref<SceneObject> target;
        AnimatedProperties::SpriteSetter set = nullptr;
        const AnimationClip::SpriteTrack* track = nullptr;
        const Sprite* shown = nullptr;  // last sprite written, to write only changes
    };
    struct StateBinding {
        bool built = false;
        std::vector<BoundFloat> floats;
        std::vector<BoundSprite> sprites;
    };

    void reset();
    void fillDefaultValues() const;
    void enter(int state, float normalizedOffset);
    int param(std::string_view name, AnimatorParameterType type, const char* op) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t);
    const AnimatorTransition* instantTransition() const;
    const AnimatorTransition* exitTransition(double prevT, double newT, double& crossT) const;
    double stateLength() const;
    double stateSpeed() const;
    StateBinding& binding(int state);
    // Moves the state time to newT: writes the pose, then fires the events passed.
    // False when an event handler changed the state or ended the animator.
    bool moveTo(double newT);
    void sample(double stateTime);
    bool fireEvents(double prevT, double newT);
    bool dispatch(const AnimationEvent& e);

    std::shared_ptr<const AnimatorController> controller_;
    mutable std::vector<Value> values_;  // filled lazily: parameters may be set before the first enable
    std::vector<StateBinding> bindings_;
    int state_ = -1;
    double time_ = 0;      // seconds into the state (grows past the clip length)
    bool fresh_ = false;   // just entered: events and exit times at the entry time count
    unsigned serial_ = 0;  // bumped on every state entry
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool keepState_ = false;
    bool initialised_ = false;
    struct Handler {
        int id;
        std::string name;
        EventHandler fn;
    };
    std::vector<Handler> handlers_;
    int nextHandlerId_ = 1;
    int slot_ = -1;  // index in the live list
};

}  // namespace eng
