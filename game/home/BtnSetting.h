#pragma once
// The settings entrance: hides the home menu while the settings popup is up.
#include "game/home/BtnEntrance.h"

class BtnSetting : public BtnEntrance {
public:
    void OnClick() override;
};
