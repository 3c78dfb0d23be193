#pragma once
// The player's vibration switch, kept in the file-backed store under the
// "Vibration" tag (default on). The vibration service reads it before every
// pattern; the settings popup writes it.
class VibrationSwitch {
public:
    static bool IsEnable();
    static void SaveEnable(bool enable);
    // One short vibration through the registered player, when switched on.
    static void PlayVibrationOnce();
};
