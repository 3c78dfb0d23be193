#include "game/ui/VibrationSwitch.h"

#include "game/data/StogeConst.h"
#include "game/data/StorageMgr.h"
#include "game/ui/IVibrationPlayer.h"

bool VibrationSwitch::IsEnable() { return StorageMgr::LoadOrDefault<bool>(StogeConst::VibrationTag, true); }

void VibrationSwitch::SaveEnable(bool enable) {
    StorageMgr::Save(StogeConst::VibrationTag, enable);
    if (IVibrationPlayer* p = IVibrationPlayer::Get()) p->OnSwitchChanged(enable);
}

void VibrationSwitch::PlayVibrationOnce() {
    if (!IsEnable()) return;
    if (IVibrationPlayer* p = IVibrationPlayer::Get()) p->PlayVibrationOnce();
}
