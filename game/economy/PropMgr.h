#pragma once
// The stock of props the player holds (one free speed-up at first install).
#include "game/base/SceneSingleton.h"

class PropMgr : public SceneSingleton<PropMgr> {
public:
    static int PrefsCount_Fast();
    static void SetPrefsCount_Fast(int count);
};
