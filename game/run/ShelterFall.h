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
}  // namespace eng

class ShelterFall {
public:
    // At least two objects to fall; otherwise one layout error naming the
    // level file and the owner's place in it. Checked when the layout is built.
    static bool Check(const eng::Component& owner, const std::vector<eng::Ref<eng::SceneObject>>& objects);
    // Starts one sequence per object on `owner` (they end with it). False, and
    // nothing falls, when fewer than two objects are there.
    static bool Start(eng::Component& owner, const std::vector<eng::Ref<eng::SceneObject>>& objects,
                      const std::vector<eng::Ref<eng::Animator>>& animators, float fallTime, float fallDelay,
                      std::vector<SequenceHandle>* handles = nullptr);
    // Where the owner stands: the level file (a stage root is built from
    // "Levels/" + its name) and the object path inside it.
    static std::string SourceOf(const eng::Component& owner);
};
