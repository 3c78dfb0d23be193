#pragma once
// What the coming-back entrances of the home menu share: the home menu they
// hide while their screen is open, their badge and their button (the
// object's own when unset). The base of the entrance column takes this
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

    void read(eng::FieldReader& fields) override;
    void onCreate() override;

protected:
    MenuHome* Home();
    void SetBadge(bool on);
    // Hides the home menu for a screen; the close step shows it and refreshes the badges.
    void HideHome();
    void ShowHome();
};
