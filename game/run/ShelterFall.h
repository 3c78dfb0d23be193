#pragma once
// The drop shared by the sensor fall shelter and the fall switch: the
// objects fall one after the other and land as a stack at their parent's
// origin, each d above the previous, d the height gap between the first two
// taken when the fall starts.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Animator;
class Component;
class SceneObject;
} // namespace eng

class ShelterFall {
public:
    // Starts one sequence per object on `owner` (they end with it). False, with
    // one layout error naming `file` and the owner, when fewer than two
    // objects are given: nothing falls then.
    static bool Start(eng::Component& owner, const std::vector<eng::Ref<eng::SceneObject>>& objects,
                      const std::vector<eng::Ref<eng::Animator>>& animators, float fallTime, float fallDelay,
                      std::vector<SequenceHandle>* handles = nullptr);
    // The file the owner's object was built from, for error messages.
    static std::string SourceOf(const eng::Component& owner);
};
