/*
 * Holds the one GameConfig object, filled from its asset by the first Ins() call and replaced by
 * Reload(), after which earlier references dangle. A key absent from the asset leaves the field's
 * default. The girl's speed is worked out on each call, so a changed developer switch shows on the
 * next one.
 */
#include "game/base/GameConfig.h"

#include "game/base/ConfigAsset.h"
#include "game/base/DevConfig.h"

namespace {
std::unique_ptr<GameConfig>& slot() {
    static std::unique_ptr<GameConfig> p;
    return p;
}

void load(GameConfig& c) {
    ConfigAsset a("GameConfig");
    a.get("goGameStart", c.goGameStart);
    // Read through an int because get() has no enum overload; 1 gives ios and any other number,
    // such as 7, gives android.
    int platform = static_cast<int>(c.platfromType);
    a.get("platfromType", platform);
    c.platfromType = platform == 1 ? PlatfromType::ios : PlatfromType::android;
    a.get("levelCount", c.levelCount);
    a.get("_girlMoveSpeed", c._girlMoveSpeed);
    a.get("slipTime", c.slipTime);
    a.get("reviveCount_Survival", c.reviveCount_Survival);
    a.get("giftTemplate", c.giftTemplate);
    a.get("giftTemplate_UI", c.giftTemplate_UI);
    a.get("robotTemplate", c.robotTemplate);
    a.get("robotTemplate_Reverse", c.robotTemplate_Reverse);
    a.finish();
}
}  // namespace

GameConfig& GameConfig::Ins() {
    auto& p = slot();
    if (!p) {
        p = std::make_unique<GameConfig>();
        load(*p);
    }
    return *p;
}

void GameConfig::Reload() {
    slot() = std::make_unique<GameConfig>();
    load(*slot());
}

float GameConfig::girlMoveSpeed() const {
    const DevConfig& dev = DevConfig::Ins();
    return dev.isChangeSpeed ? static_cast<float>(dev.speed) : _girlMoveSpeed;
}
