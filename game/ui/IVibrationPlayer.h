#pragma once
// The vibration patterns that animation events can ask for. The vibration
// manager implements it and registers itself with Set(); until one is
// registered the requests are dropped.
class IVibrationPlayer {
public:
    virtual ~IVibrationPlayer() = default;
    virtual void PlayVibrationOnce() = 0;
    virtual void PlayVibrationOnceStrong() = 0;
    virtual void PlayVibrationOnceWeak() = 0;
    virtual void PlayVibrationDoubleStrong() = 0;
    virtual void PlayVibrationDoubleWeak() = 0;
    virtual void PlayVibrationTriple() = 0;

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
