#include "game/home/HomeEntranceButton.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/home/MenuHome.h"

void HomeEntranceButton::read(eng::FieldReader& f) {
    f.readRef("homeUI", homeUI);
    f.readRef("goRedPoint", goRedPoint);
    f.readRef("btn", btn);
}

void HomeEntranceButton::onCreate() {
    if (!btn) btn = eng::refTo(getComponent<eng::Button>());
    if (eng::Button* b = btn.get()) b->onClick.addListener(this, [this] { OnClick(); });
}

MenuHome* HomeEntranceButton::Home() {
    if (!homeUI) homeUI = eng::refTo(world().findFirst<MenuHome>(true));
    return homeUI.get();
}

void HomeEntranceButton::SetBadge(bool on) {
    if (eng::SceneObject* o = goRedPoint.get()) o->setActive(on);
}

void HomeEntranceButton::HideHome() {
    if (MenuHome* h = Home()) h->HideDialog();
}

void HomeEntranceButton::ShowHome() {
    if (MenuHome* h = Home()) {
        h->ShowDialog();
        h->UpdateBadge();
    }
    UpdateBadge();
}
