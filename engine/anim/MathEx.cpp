/*
 * Small helpers for easing, wrapping and stepping values over time. They keep no state:
 * smoothDamp's velocity belongs to the caller, who must pass the same variable back each step.
 */
#include "engine/anim/MathEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng::mathex {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps the division below finite when smoothTime is 0 or negative.
    float st = std::max(0.0001f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    // Approximates exp(-x) cheaply: x = 1 gives 1 / 2.715, about 0.368.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * st;
    // Limiting the distance chased is what limits the speed.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float out = target + (change + temp) * k;
    // True once the result reaches or passes the real target, so it stops there instead of
    // swinging back.
    if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
        out = originalTarget;
        velocity = 0.0f;
    }
    return out;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime) {
    World* w = World::current();
    // Without a current World the step is 0 and the value stays put.
    float dt = w ? w->time().deltaTime() : 0.0f;
    return smoothDamp(current, target, velocity, smoothTime, kInfinity, dt);
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    float st = std::max(0.0001f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    Vec2 originalTarget = target;
    float maxChange = maxSpeed * st;
    float sq = change.sqrLength();
    // Scales the whole vector, so the direction survives the limit.
    if (sq > maxChange * maxChange) change = change * (maxChange / std::sqrt(sq));
    target = current - change;
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    Vec2 out = target + (change + temp) * k;
    // A positive dot product means the result lies beyond the target.
    if (Vec2::dot(originalTarget - current, out - originalTarget) > 0) {
        out = originalTarget;
        velocity = Vec2{};
    }
    return out;
}

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor makes negatives wrap upwards: repeat(-30, 360) is 330.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    // With length 2, t = 3 folds back to 1.
    return length - std::fabs(t - length);
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
    // Avoids dividing by zero on an empty range.
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // Picks the shorter way round: 10 to 350 gives 340, then -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace eng::mathex
