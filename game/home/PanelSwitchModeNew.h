#pragma once
// The plainer mode switch: one button to the other mode (the survival one
// replaced by the video unlock while survival is locked).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng
class C_Focus;

class PanelSwitchModeNew : public eng::Component {
public:
    eng::Ref<eng::Button> btnLevel;
    eng::Ref<eng::Button> btnSurvival;
    eng::Ref<eng::SceneObject> rectNeedLevel10;
    eng::Ref<eng::Button> btnSurvival_Unlock;
    eng::Ref<eng::SceneObject> bubble;
    eng::Ref<C_Focus> focusUnlockByLevel;

    static inline bool isChangedAndPlayAni = false;

    void Refresh();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;
};
