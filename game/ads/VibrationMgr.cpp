#include "game/ads/VibrationMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/java/JavaValue.h"
#include "game/ads/NativeUtils.h"
#include "game/data/StogeConst.h"
#include "game/data/StorageMgr.h"
#include "game/ui/VibrationSwitch.h"

ENGINE_REGISTER_COMPONENT(VibrationMgr);

void VibrationMgr::onCreate() {
    if (CheckInstance()) return;
    isEnable = VibrationSwitch::IsEnable();
    IVibrationPlayer::Set(this);
}

void VibrationMgr::onDestroy() { IVibrationPlayer::Clear(this); }

void VibrationMgr::PlayVibration(VibrationType type) {
    if (!isEnable) return;
    try {
        NativeUtils::PlayVibration(type);
    } catch (const eng::JavaError& e) {
        // A buzz is never worth stopping the game for.
        eng::Log::errorOnce("VibrationMgr.java", std::string("vibration failed: ") + e.what());
    }
}

void VibrationMgr::SaveEnable(bool enable) {
    VibrationSwitch::SaveEnable(enable);
    isEnable = enable;
}
