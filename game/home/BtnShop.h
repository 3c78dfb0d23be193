#pragma once
// The home menu's shop entrance. Its badge shows while a shop skin is left
// and the coins reach the price, or, until the shop is first opened in this
// run of the app, while the free-coin video is ready.
#include "game/home/BtnEntrance.h"

class BtnShop : public BtnEntrance {
public:
    static inline bool isOpenedShop = false;

    void OnClick() override;
    void UpdateBadge() override;
    static bool IsBadgeDue();

    void onEnable() override;
};
