#pragma once
// What the coming-back entrances of the home menu share: the home menu, the
// badge (a red point) and the button (the object's own when unset). The
// same shape as the base of the home menu's entrance column, which takes its
// place once the column carries these entrances.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng
class MenuHome;

class HomeEntranceButton : public eng::Component {
public:
    eng::Ref<MenuHome> homeUI;
    eng::Ref<eng::SceneObject> goRedPoint;
    eng::Ref<eng::Button> btn;

    virtual void OnClick() {}
    virtual void UpdateBadge() {}
    virtual bool IsAvailable() const { return true; }

    void SetShown(bool on);
    void SetInteractable(bool on);
    void SetBadge(bool on);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
