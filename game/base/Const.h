#pragma once
// Built-in constants.

struct Const {
    // The build's version (CMake's project(VERSION)).
    static constexpr const char* DefaultAppVersion = GAME_APP_VERSION;
    static constexpr const char* FileName_Skin = "Skin";
    static constexpr const char* FileName_Bg = "Bg";
    static constexpr const char* FileName_LevelBlock = "LevelBlock";
    static constexpr const char* FileName_Activity = "Activity";
    static constexpr int DefaultCatId = 1002;
    static constexpr int DefaultCatFaceItemId = 2001;  // the face item row that means "none"
    static constexpr int DefaultCatHeadgearId = 3001;  // the hat row that means "none"
    static constexpr int DefaultGirlSkinId = 4009;
    static constexpr int signInFirstDay = 2040;
    static constexpr int AreaCount = 1;
    static constexpr int Survival_BackgroundDataId = 100;
    static constexpr int Survival_ChangeBgColorByCatCount = 5;
};
