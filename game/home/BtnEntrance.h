#pragma once
// Base of the home screen's entrance buttons: the button opens the entrance,
// the badge (a red point) says something waits there. An entrance with
// nothing to lead to stays hidden, so there is never a button that does
// nothing.
//
// Fields: homeUI (the home menu), goRedPoint (the badge), btn (the object's
// own button when unset).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng
class MenuHome;

class BtnEntrance : public eng::Component {
public:
    eng::Ref<MenuHome> homeUI;
    eng::Ref<eng::SceneObject> goRedPoint;
    eng::Ref<eng::Button> btn;

    virtual void OnClick() {}
    virtual void UpdateBadge() {}
    // Whether the entrance leads anywhere in this build of the game.
    virtual bool IsAvailable() const { return true; }

    // On only when asked and available; the reveal and the home menu use it.
    void SetShown(bool on);
    void SetInteractable(bool on);
    void SetBadge(bool on);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
