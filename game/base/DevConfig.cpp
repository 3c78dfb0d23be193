/*
 * Builds the one DevConfig object from its data asset and hands out references to it. The first
 * Ins() call creates and loads it; later calls return the same object, so fields changed through
 * the reference last until Reload(). A key absent from the asset leaves the field's default.
 */
#include "game/base/DevConfig.h"

#include <memory>

#include "game/base/ConfigAsset.h"

namespace {
std::unique_ptr<DevConfig>& slot() {
    static std::unique_ptr<DevConfig> p;
    return p;
}

void load(DevConfig& c) {
    ConfigAsset a("DevConfig");
    a.get("notLoadInitialize", c.notLoadInitialize);
    a.get("notCheckMissing", c.notCheckMissing);
    a.get("isChangeSpeed", c.isChangeSpeed);
    a.get("speed", c.speed);
    a.get("isInvincible", c.isInvincible);
    a.get("isForceGift", c.isForceGift);
    a.get("isForceEditor", c.isForceEditor);
    a.get("isForceLanguage", c.isForceLanguage);
    a.get("isForceOpenSurival", c.isForceOpenSurival);
    a.get("isForcePopupActivity", c.isForcePopupActivity);
    a.get("isForceCheckUnopenedBox", c.isForceCheckUnopenedBox);
    a.get("isDailyGiveMore", c.isDailyGiveMore);
    a.get("isUnlockAgain", c.isUnlockAgain);
    a.get("isRvNotReward", c.isRvNotReward);
    a.get("editorMixpanel", c.editorMixpanel);
    a.get("isUseDevPanel", c.isUseDevPanel);
    a.get("isUseTestKeyBoard", c.isUseTestKeyBoard);
    a.get("isForceMobile", c.isForceMobile);
    a.get("dontAllowAnimation2DReImportSpriteMesh", c.dontAllowAnimation2DReImportSpriteMesh);
    a.get("isSaveLoop", c.isSaveLoop);
    // A new field needs its own get() above, or its key is logged here as unknown.
    a.finish();
}
}  // namespace

DevConfig& DevConfig::Ins() {
    auto& p = slot();
    if (!p) {
        p = std::make_unique<DevConfig>();
        load(*p);
    }
    return *p;
}

void DevConfig::Reload() {
    // The old object is destroyed here, so a reference kept from an earlier Ins() dangles.
    slot() = std::make_unique<DevConfig>();
    load(*slot());
}
