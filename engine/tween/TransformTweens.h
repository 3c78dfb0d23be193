#pragma once
// Tweens of a scene object's transform. Each is bound to the object: when it
// is destroyed the tween dies with it, silently. Other engine modules build
// their own (colours, alphas, anchored positions) on Tween::to.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

enum class RotateMode {
    Fast,           // the shorter way round (never more than 180 degrees)
    FastBeyond360,  // straight from the start angle to the end angle, any distance
};

Tween moveTo(SceneObject& obj, Vec3 end, float duration);  // world position
Tween moveXTo(SceneObject& obj, float x, float duration);
Tween moveYTo(SceneObject& obj, float y, float duration);
Tween localMoveTo(SceneObject& obj, Vec3 end, float duration);
Tween localMoveXTo(SceneObject& obj, float x, float duration);
Tween localMoveYTo(SceneObject& obj, float y, float duration);
Tween scaleTo(SceneObject& obj, Vec3 end, float duration);
Tween scaleTo(SceneObject& obj, float uniform, float duration);  // z scale too, as the common library does
// z rotation in degrees, world or local.
Tween rotateTo(SceneObject& obj, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotateTo(SceneObject& obj, float degrees, float duration, RotateMode mode = RotateMode::Fast);
// Shakes the local z rotation and ends on the angle it started from.
Tween shakeRotation(SceneObject& obj, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Kills every tween whose target is this object (complete: completes them first).
int killTweensOf(const SceneObject& obj, bool complete = false);

}  // namespace eng
