/*
 * Common wiring for a home menu entrance: the click is bound at creation to the virtual OnClick,
 * while the setters skip a button or badge that is not set.
 */
#include "game/home/HomeEntranceButton.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void HomeEntranceButton::read(eng::FieldReader& f) {
    f.readRef("homeUI", homeUI);
    f.readRef("goRedPoint", goRedPoint);
    f.readRef("btn", btn);
}

void HomeEntranceButton::onCreate() {
    if (!btn) btn = eng::refTo(getComponent<eng::Button>());
    if (eng::Button* b = btn.get()) b->onClick.addListener(this, [this] { OnClick(); });
}

void HomeEntranceButton::SetShown(bool on) {
    // IsAvailable can veto a request to show, but a request to hide goes through regardless.
    const bool shown = on && IsAvailable();
    if (object().activeSelf() != shown) object().setActive(shown);
}

void HomeEntranceButton::SetInteractable(bool on) {
    if (eng::Button* b = btn.get()) b->setInteractable(on);
}

void HomeEntranceButton::SetBadge(bool on) {
    if (eng::SceneObject* o = goRedPoint.get()) o->setActive(on);
}
