#pragma once
// The state machine an Animator runs: parameters, states playing clips, and
// transitions between them. Shared, read-only data; each Animator keeps its
// own parameter values and current state. Loaded with
// Resources::load<AnimatorController>(path) from "<path>.json":
//
//   { "parameters": [ {"name": "IsRunning", "type": "bool", "default": false},
//                     {"name": "Found", "type": "trigger"},
//                     {"name": "RandomInt", "type": "int"}, {"name": "Blend", "type": "float"} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "clip": "Animations/Girl/Idle", "speed": 1,
//                  "speedParameter": "Blend",
//                  "transitions": [ {"to": "Run", "conditions": [{"parameter": "IsRunning", "mode": "if"}]},
//                                   {"to": "Sit", "hasExitTime": true, "exitTime": 1, "offset": 0} ] } ],
//     "anyState": [ {"to": "Found", "conditions": [{"parameter": "Found", "mode": "if"}],
//                    "canTransitionToSelf": false} ] }
//
// Condition modes: "if" / "ifNot" (bools and triggers), "greater", "less"
// (ints and floats), "equals", "notEqual" (ints), each with a "value".
// A state's "clip" is a clip path or an inline clip object. Transitions switch
// at once (no cross-fade). Without "defaultState" the first state is entered.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class AnimationClip;

enum class AnimatorParameterType { Bool, Trigger, Int, Float };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and ints as numbers
};

struct AnimatorCondition {
    int parameter = -1;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state; below 1 it recurs every loop
    float offset = 0;                 // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state one second long
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying speed, or -1
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;  // -1 when there are no states

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    // nullptr when not a JSON object or without states; problems are logged with the file.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& doc, const std::string& file);
    static std::shared_ptr<AnimatorController> fromText(std::string_view text, const std::string& file);
    static std::shared_ptr<AnimatorController> load(std::string_view path);
};

}  // namespace eng
