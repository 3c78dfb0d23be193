#pragma once
// The login calendar's entrance; it sits in the entrance column, whose
// height follows it.
#include "game/home/BtnEntrance.h"

class BtnDateSignIn : public BtnEntranceScreen<BtnDateSignIn> {
public:
    void onEnable() override;
};
