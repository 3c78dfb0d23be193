/*
 * Finds or creates the world's animation system; each update passes both frame deltas to
 * Animator::stepAll, where each animator picks one by update mode.
 */
#include "engine/anim/AnimationSystem.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace eng {

AnimationSystem& AnimationSystem::of(World& world) {
    if (auto* s = world.system<AnimationSystem>()) return *s;
    return *world.addSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::update(World& world) {
    Animator::stepAll(world.time().scaledDeltaTime, world.time().unscaledDeltaTime);
}

}  // namespace eng
