#pragma once
// Device services of the host: vibration through the Android vibrator. Where
// no host activity is known (a desktop build) nothing happens. A failing Java
// call throws eng::JavaError to the caller, after every handle opened on the
// way has been released.
#include <cstdint>
#include <string_view>

#include "game/ui/VibrationType.h"

class NativeUtils {
public:
    // Names of the device's predefined effects (static ints of VibrationEffect).
    static constexpr const char* vEffectOneShot = "EFFECT_DEFAULT_AMPLITUDE";  // a one-shot, not an effect
    static constexpr const char* vEffectClick = "EFFECT_CLICK";
    static constexpr const char* vEffectDClick = "EFFECT_DOUBLE_CLICK";
    static constexpr const char* vEffectHClick = "EFFECT_HEAVY_CLICK";
    static constexpr const char* vEffectTick = "EFFECT_TICK";

    // None and unknown values do nothing.
    static void PlayVibration(VibrationType type);
    static void PlayVibrationOnce() { PlayVibration(VibrationType::Once); }
    static void PlayVibrationOnceStrong() { PlayVibration(VibrationType::OnceStrong); }
    static void PlayVibrationOnceWeak() { PlayVibration(VibrationType::OnceWeak); }
    static void PlayVibrationDoubleStrong() { PlayVibration(VibrationType::DoubleStrong); }
    static void PlayVibrationDoubleWeak() { PlayVibration(VibrationType::DoubleWeak); }
    static void PlayVibrationTriple() { PlayVibration(VibrationType::Triple); }

    // The predefined effect (API 29 and up) or a one-shot of `milliseconds`
    // (API 26 to 28, and for the one-shot marker); the plain vibrate below 26.
    static void Vibrate(std::string_view effect, int64_t milliseconds);
};
