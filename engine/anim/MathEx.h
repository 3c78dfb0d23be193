#pragma once
// Smoothing and wrapping helpers that animation and game code share, with the
// exact behaviour the game's timing expects (see each function).
#include <limits>

#include "engine/core/Math.h"

namespace eng::mathex {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Critically damped approach of `target`; `velocity` is state the caller keeps
// between calls. Never overshoots: passing the target lands on it with velocity 0.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// Same with the current world's frame delta and no speed limit.
float smoothDamp(float current, float target, float& velocity, float smoothTime);
// Vector form: the speed limit clamps the length of the change, overshoot is
// tested along the direction of travel.
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime);

// t wrapped into [0, length].
float repeat(float t, float length);
// t bouncing between 0 and length.
float pingPong(float t, float length);
// Clamped to [0, 1] / not clamped.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
// +1 for zero and positive values.
inline float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Moves current towards target by at most maxDelta.
float moveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);

}  // namespace eng::mathex
