#pragma once
// A shelter that a switch floor can drive; when one does (isSwitchGimmick),
// the girl's touch does not start it.
#include "game/run/Shelter.h"

class SwitchGimmickShelter : public Shelter {
public:
    bool isSwitchGimmick = false;
    void IsSwitchGimmick(bool value) { isSwitchGimmick = value; }

    virtual void PushSwitch() = 0;

    // Fields: isSwitchGimmick.
    void read(eng::FieldReader& fields) override;
};
