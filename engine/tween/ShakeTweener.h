#pragma once
// A shake of a scene object's z rotation: random waypoints around the start
// angle, visited linearly one after another, the last one the start angle
// itself. Waypoints follow the usual shake recipe:
//   N = max(2, int(vibrato * duration)) waypoints; the direction angle starts
//   random and turns by 180 +- randomness each time; a waypoint is that
//   direction (cos, sin, 0) * magnitude, turned about the vertical axis by a
//   random angle of up to +-randomness, whose depth part is the offset of the
//   z rotation, clamped to the strength. With fadeOut the magnitude (and the
//   clamp) shrink by strength / N after each point and segment i lasts in
//   proportion to (i + 1) / N; otherwise all segments last the same.
#include <vector>

#include "engine/anim/Pcg32.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class ShakeTweener : public TweenCore {
public:
    ShakeTweener(Ref<SceneObject> target, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                 Pcg32& random);

    const std::vector<float>& offsets() const { return offsets_; }    // degrees from the start angle
    const std::vector<double>& segmentEnds() const { return ends_; }  // seconds, cumulative
    float startAngle() const { return start_; }

protected:
    bool startup() override;
    void applyAt(double pos, double prevPos, bool forward, TweenMoveMode mode) override;

private:
    Ref<SceneObject> target_;
    std::vector<float> offsets_;
    std::vector<double> ends_;
    float start_ = 0;
};

}  // namespace eng
