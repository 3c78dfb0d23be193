#pragma once
// The mode switch: level or survival, with survival locked until level 10 is
// passed or a rewarded video is watched. Switching reloads the home screen in
// the other mode. Its twin PanelSwitchModeNew is the plainer variant; a home
// scene uses one of them, both share the switching steps here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
}  // namespace eng
class C_Focus;

class PanelSwitchMode : public eng::Component {
public:
    eng::Ref<eng::Button> btnLevel;
    eng::Ref<eng::CanvasGroup> groupLevel;
    eng::Ref<eng::Button> btnSurvival;
    eng::Ref<eng::CanvasGroup> groupSurvival;
    eng::Ref<eng::SceneObject> imgLock;
    eng::Ref<eng::SceneObject> rectNeedLevel10;
    eng::Ref<eng::RectTransform> rectRingTitle;
    eng::Ref<eng::Button> btnSurvival_Unlock;
    eng::Ref<eng::SceneObject> bubble;
    std::shared_ptr<eng::Sprite> spriteLight, spriteDark;
    eng::Color colorCanClick{1, 1, 1, 1}, colorSelectd{0.55f, 0.4f, 0.3f, 1};
    eng::Ref<C_Focus> focusUnlockByLevel;

    static inline bool isChangedAndPlayAni = false;

    // ---- shared by both variants
    // Survival unlocks by itself once the record is past level 10.
    static bool ShouldUnlockByLevel();
    static void UnlockByLevel(C_Focus* focus);
    static void SwitchToLevel();
    static void SwitchToSurvival();
    // The video unlock; `refresh` redraws the panel that asked.
    static void UnlockByVideo(std::function<void()> refresh);

    void Refresh();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;

private:
    void Paint(eng::Button* button, eng::CanvasGroup* group, bool canClick);
};
