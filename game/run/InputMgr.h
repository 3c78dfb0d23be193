#pragma once
// Key queries for the run; the developer form answers only when the test
// keyboard switch is on.
#include "engine/input/Key.h"
#include "game/base/SceneSingleton.h"

class InputMgr : public SceneSingleton<InputMgr> {
public:
    static bool GetKeyDown(eng::Key keyCode);
    static bool GetKeyDown_Dev(eng::Key keyCode);
};
