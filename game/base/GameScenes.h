#pragma once
// Every loadable scene; a scene's file is named after its member.
#include <optional>
#include <string_view>

enum class GameScenes : int {
    Start = 0,
    Home = 1,
    Gaming_Level = 2,
    Gaming_Survival = 3,
    MenuSkin = 4,
    MenuActivity = 5,
    PopupGetSkin_Activity = 6,
    MenuShop = 7,
    PopupGetSkin_Shop = 8,
    PopupRevival = 9,
    PopupSettings = 10,
    PanelBox = 11,
    PopupDateDetail = 12,
    MenuDate = 13,
    PopupPurchase = 14,
    PopupUnlockMode = 15,
    PopupActivity = 16,
    PopupExit = 17,
    DevSetting = 18,
    UnableWatchVideoDialog = 19,
    TimeSaleDialog = 20,
    DeleteAd = 21,
    SaveFailedDialog = 22,
    PopupBuyProp = 23,
};

constexpr int kGameScenesCount = 24;

// The member's name, which is also the scene's name.
std::string_view GameScenesName(GameScenes scene);
std::optional<GameScenes> GameScenesFromName(std::string_view name);

// How an additively loaded scene is treated when the screen changes.
enum class SceneType : int {
    Default = 0,           // unloaded by the next screen switch
    ManualUnloadOnly = 1,  // stays until unloaded explicitly
};

enum class EuGameMode : int { level = 0, survival = 1 };
