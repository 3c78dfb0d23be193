#pragma once
// The skin menu's entrance. Its red point shows while a skin is new, or while
// a skin can be claimed that the player has not seen since it became
// claimable (opening the menu counts as seeing every claimable known so far).
#include <set>

#include "game/home/BtnEntrance.h"

class BtnSkin : public BtnEntrance {
public:
    // Claimable skins already counted in this process.
    static inline std::set<int> staticEnoughSkin;
    // The menu was opened since the last new claimable skin.
    static inline bool staticIsShowEnoughRePoint = false;

    bool IsShowRedPoint();
    void OnClick() override;
    void UpdateBadge() override;
};
