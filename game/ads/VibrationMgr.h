#pragma once
// The player's vibration switch in front of the device's vibrator. Kept in
// the save file under "Vibration" (on unless switched off); while it is off no
// call reaches the device at all. Registers itself as the vibration player of
// buttons, toggles, animation events and the girl.
#include "game/base/SceneSingleton.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/VibrationType.h"

class VibrationMgr : public SceneSingleton<VibrationMgr>, public IVibrationPlayer {
public:
    bool isEnable = true;
    bool IsEnable() const { return isEnable; }

    void PlayVibration(VibrationType type) override;
    void PlayVibrationOnce() override { PlayVibration(VibrationType::Once); }
    void PlayVibrationOnceStrong() override { PlayVibration(VibrationType::OnceStrong); }
    void PlayVibrationOnceWeak() override { PlayVibration(VibrationType::OnceWeak); }
    void PlayVibrationDoubleStrong() override { PlayVibration(VibrationType::DoubleStrong); }
    void PlayVibrationDoubleWeak() override { PlayVibration(VibrationType::DoubleWeak); }
    void PlayVibrationTriple() override { PlayVibration(VibrationType::Triple); }

    // Stores the switch (through VibrationSwitch, which the settings write too) and applies it.
    void SaveEnable(bool enable);
    void OnSwitchChanged(bool enable) override { isEnable = enable; }

    void onCreate() override;
    void onDestroy() override;
};
