#pragma once
// A play timer started by the home menu's start buttons. Once started, every
// physics step adds the fixed step, and a flag is raised for each of the
// marks 5, 10, 30 and 100 seconds once the timer is past it.
#include "game/base/SceneSingleton.h"

class ClockMgr : public SceneSingleton<ClockMgr> {
public:
    bool isClickGo = false;
    float timer = 0;
    bool isSecond_5 = false;
    bool isSecond_10 = false;
    bool isSecond_30 = false;
    bool isSecond_100 = false;

    void ClickGo();

    void onFixedUpdate() override;
};
