#pragma once
// The home menu's login-calendar entrance. Its badge asks for a visit while a
// reached calendar skin waits or today's gift is still open, until the
// calendar has been opened with the gift open once in this run of the app.
// The entrance column's height follows it.
#include "game/home/BtnEntrance.h"

class DateLoginMgr;

class BtnDateSignIn : public BtnEntrance {
public:
    eng::Ref<DateLoginMgr> loginMgr;
    static inline bool isOpenedPanel_WhileAdCanClick = false;

    void OnClick() override;
    void UpdateBadge() override;
    static bool IsBadgeDue();

    void read(eng::FieldReader& fields) override;
    void onEnable() override;
};
