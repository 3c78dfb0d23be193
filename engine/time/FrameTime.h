#pragma once
// The frame's clocks. Scaled times follow the global time scale (0 = frozen);
// real time does not. Physics runs in fixed steps of scaled time.
namespace eng {

struct FrameTime {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this for the game clock

    float unscaledDeltaTime = 0;
    float scaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // game seconds since start, ignoring the time scale
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    int frameCount = 0;  // frames begun
    unsigned long long fixedStepCount = 0;
    bool inFixedStep = false;

    // What gameplay code reads as "this frame's time": the fixed step inside physics steps.
    float deltaTime() const { return inFixedStep ? fixedDeltaTime : scaledDeltaTime; }
    // Real-time length of one physics step.
    float fixedUnscaledDeltaTime() const { return timeScale > 0 ? fixedDeltaTime / timeScale : fixedDeltaTime; }
};

}  // namespace eng
