#pragma once
// Holds the coming-back entrances (login calendar, shop, entrance gift,
// activity) in their column, revealed by the number of started runs as the
// home screen's reveal steps do: calendar after one run, shop and gift after
// two, activity after three. `revealByRuns` off leaves them to the entrance
// reveal of the home menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BtnDateSignIn;
class BtnShop;
class BtnEntranceGift;
class BtnActivity;

class ComebackEntrances : public eng::Component {
public:
    eng::Ref<BtnDateSignIn> btnSignIn;
    eng::Ref<BtnShop> btnShop;
    eng::Ref<BtnEntranceGift> btnEntranceGift;
    eng::Ref<BtnActivity> btnActivity;
    bool revealByRuns = true;

    void UpdateState();

    void read(eng::FieldReader& fields) override;
    void onEnable() override;
};
