#pragma once
// Engine services that take part in the frame (physics, tweens, audio,
// rendering, input). The World calls them at fixed points of the frame; see
// World::runFrame for the order.
namespace eng {

class World;

class System {
public:
    virtual ~System() = default;
    virtual void frameBegin(World&) {}  // before anything else (input)
    virtual void fixedStep(World&) {}   // once per physics step, after fixed updates
    virtual void update(World&) {}      // after frame updates and routines (tweens, timers)
    virtual void lateUpdate(World&) {}  // after the after-frame updates
    virtual void frameEnd(World&) {}    // after deferred destruction and scene loads
    virtual void draw(World&) {}        // last; skipped by headless runs that do not draw
};

}  // namespace eng
