#pragma once
// Plays every enabled Animator once per frame, after the frame updates and
// routines, so parameters set in onUpdate take effect in the same frame.
// Add it at start-up: world.addSystem(std::make_unique<AnimationSystem>()).
#include "engine/core/System.h"

namespace eng {

class AnimationSystem : public System {
public:
    static AnimationSystem& of(World& world);
    void update(World& world) override;
};

}  // namespace eng
