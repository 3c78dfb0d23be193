#pragma once
// Steps a World with a fixed simulated frame time: no window, no sleeping.
// For tests, bots, tools and benchmarks. Real time advances by the same
// simulated amount, so real-time waits behave as on a device running at that rate.
#include "engine/core/World.h"

namespace eng {

class HeadlessDriver {
public:
    explicit HeadlessDriver(World& w, float frameTime = 1.0f / 60.0f, bool draw = false)
        : world_(w), frameTime_(frameTime), draw_(draw) {}

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.runFrame(frameTime_, draw_);
    }
    // Steps until the condition holds or maxFrames pass; true when it held.
    template <class F>
    bool stepUntil(F&& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            world_.runFrame(frameTime_, draw_);
        }
        return condition();
    }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds / frameTime_ + 0.5)); }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float t) { frameTime_ = t; }

private:
    World& world_;
    float frameTime_;
    bool draw_;
};

}  // namespace eng
