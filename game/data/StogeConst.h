#pragma once
// Tags of the save file and of the in-memory cache.
struct StogeConst {
    static constexpr const char* GameDataTag = "GameData";
    static constexpr const char* VibrationTag = "Vibration";
    static constexpr const char* ActivityDataTag = "ActivityData";
};
