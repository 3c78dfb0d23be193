#pragma once
// Reveals the home screen's entrances a group at a time, by the number of
// runs started from home: the visit after the n-th start plays group n's
// reveal once per installation (its flag in the preferences), with a focus
// on each newly shown entrance; later visits show the groups as they are.
//
//   group 1: skin and login entrances, the bottom bar, the mode switch
//   group 2: shop and entrance gift
//   group 3: activity
//   group 4: a focus on the mode switch (not when survival is unlocked)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class RectTransform;
}  // namespace eng
class BtnEntrance;
class C_Focus;
class HomeEntranceSize;

class EntranceUnlock : public eng::Component {
public:
    eng::Ref<HomeEntranceSize> entranceSize;
    // group 1
    eng::Ref<BtnEntrance> btnSkin, btnSignIn;
    eng::Ref<eng::RectTransform> rectBottom, rectSwitchMode;
    eng::Ref<C_Focus> focusSkin, focusSignIn;
    // group 2
    eng::Ref<BtnEntrance> btnShop, btnEntranceGift;
    eng::Ref<C_Focus> focusShop, focusEntranceGift;
    // group 3
    eng::Ref<BtnEntrance> btnActivity;
    eng::Ref<C_Focus> focusActivity;
    // group 4: the mode switch's buttons
    eng::Ref<C_Focus> focusSwitchMode;
    eng::Ref<eng::Button> btnLevel, btnSurvival, btnAdUnlockSurvival;

    static constexpr float kFocusSeconds = 2.5f;
    static constexpr float kSwitchFocusSeconds = 5.0f;
    static constexpr float kSlideSeconds = 0.5f;

    void UpdateState();
    // A reveal sequence is still playing.
    bool IsRevealing() const { return revealing_ > 0; }

    void read(eng::FieldReader& fields) override;
    void onEnable() override;

private:
    void Hide1();
    void Show1();
    void Hide2();
    void Show2();
    void Hide3();
    void Show3();
    void Unlock1();
    void Unlock2();
    void Unlock3();
    void Unlock4();
    void UpdateColumn();
    // Focuses `focus` when its entrance shows, then runs `then` (at once otherwise).
    void FocusThen(const eng::Ref<C_Focus>& focus, const eng::Ref<BtnEntrance>& on, float seconds,
                   std::function<void()> then);
    void Begin() { ++revealing_; }
    void End() { --revealing_; }

    int revealing_ = 0;
};
