/*
 * Converts between GameScenes values and scene names through one table indexed by the enum's
 * value.
 */
#include "game/base/GameScenes.h"

#include <array>

namespace {
// Entry i must name the member with value i, or callers load the wrong scene. A new member needs
// its name here and a higher kGameScenesCount.
constexpr std::array<std::string_view, kGameScenesCount> kNames = {
    "Start",
    "Home",
    "Gaming_Level",
    "Gaming_Survival",
    "MenuSkin",
    "MenuActivity",
    "PopupGetSkin_Activity",
    "MenuShop",
    "PopupGetSkin_Shop",
    "PopupRevival",
    "PopupSettings",
    "PanelBox",
    "PopupDateDetail",
    "MenuDate",
    "PopupPurchase",
    "PopupUnlockMode",
    "PopupActivity",
    "PopupExit",
    "DevSetting",
    "UnableWatchVideoDialog",
    "TimeSaleDialog",
    "DeleteAd",
    "SaveFailedDialog",
    "PopupBuyProp",
};
}  // namespace

std::string_view GameScenesName(GameScenes scene) {
    // A negative value turns into a huge size_t, so the single upper-bound test rejects it too.
    auto i = static_cast<size_t>(scene);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<GameScenes> GameScenesFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<GameScenes>(i);
    }
    return std::nullopt;
}
