#pragma once
// Runs every tween of the world once per frame, after the frame updates and
// routines. Tweens made during a frame (before this system runs) play in the
// same frame; tweens made by tween callbacks start on the next one.
//
// Add it at start-up (world.addSystem(std::make_unique<TweenSystem>())); of()
// adds one on first use, which must not happen from inside another system.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Pcg32.h"
#include "engine/core/System.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class TweenSystem : public System {
public:
    // The current world's tween system, or nullptr.
    static TweenSystem* current();
    static TweenSystem& of(World& world);

    void update(World& world) override;

    void add(std::shared_ptr<TweenCore> tween);

    // By target (the object or component a builder or setTarget named).
    int killTweensOf(const void* target, bool complete = false);
    int completeTweensOf(const void* target);
    bool isTweening(const void* target) const;
    int killAll(bool complete = false);

    // Top-level tweens not yet killed.
    size_t activeCount() const;

    // Random numbers for shakes; reseed for repeatable runs.
    Pcg32& random() { return random_; }
    void setSeed(uint64_t seed) { random_.reseed(seed); }

private:
    void compact();

    std::vector<std::shared_ptr<TweenCore>> tweens_;  // top level; killed and nested ones are dropped after each update
    bool updating_ = false;
    Pcg32 random_{0x7e3779b97f4a7c15ULL};
};

}  // namespace eng
