#pragma once
// The level number as analytics show it.
#include <string>

class LevelMgr {
public:
    static std::string CurrentLevel_Show();
};
