#pragma once
// The vibration patterns that buttons, toggles, animation events and the
// girl ask for. The vibration manager implements it and registers itself with
// Set(); until one is registered the requests are dropped.
#include "game/ui/VibrationType.h"

class IVibrationPlayer {
public:
    virtual ~IVibrationPlayer() = default;
    // The pattern's own call; None and unknown values do nothing.
    virtual void PlayVibration(VibrationType type) {
        switch (type) {
            case VibrationType::Once:
                PlayVibrationOnce();
                break;
            case VibrationType::OnceStrong:
                PlayVibrationOnceStrong();
                break;
            case VibrationType::OnceWeak:
                PlayVibrationOnceWeak();
                break;
            case VibrationType::DoubleStrong:
                PlayVibrationDoubleStrong();
                break;
            case VibrationType::DoubleWeak:
                PlayVibrationDoubleWeak();
                break;
            case VibrationType::Triple:
                PlayVibrationTriple();
                break;
            default:
                break;
        }
    }
    virtual void PlayVibrationOnce() = 0;
    virtual void PlayVibrationOnceStrong() = 0;
    virtual void PlayVibrationOnceWeak() = 0;
    virtual void PlayVibrationDoubleStrong() = 0;
    virtual void PlayVibrationDoubleWeak() = 0;
    virtual void PlayVibrationTriple() = 0;
    // The player's stored switch changed (settings); a player that keeps it follows.
    virtual void OnSwitchChanged(bool /*enable*/) {}

    // The registered player, or nullptr. Not owned.
    static IVibrationPlayer* Get() { return current_; }
    static void Set(IVibrationPlayer* player) { current_ = player; }
    // Clears the registration only if it still names `player` (for its destructor).
    static void Clear(IVibrationPlayer* player) {
        if (current_ == player) current_ = nullptr;
    }

private:
    static inline IVibrationPlayer* current_ = nullptr;
};
