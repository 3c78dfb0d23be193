/*
 * Gives the entrances their shared wiring: the button's click reaches the virtual OnClick, and
 * showing passes through the virtual IsAvailable.
 */
#include "game/home/BtnEntrance.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/home/MenuHome.h"

void BtnEntrance::read(eng::FieldReader& f) {
    f.readRef("homeUI", homeUI);
    f.readRef("goRedPoint", goRedPoint);
    f.readRef("btn", btn);
}

// A subclass that overrides this must call it, or its button loses the click listener.
void BtnEntrance::onCreate() {
    if (!btn) btn = eng::refTo(getComponent<eng::Button>());
    if (eng::Button* b = btn.get()) b->onClick.addListener(this, [this] { OnClick(); });
}

void BtnEntrance::SetShown(bool on) {
    // Asking to show an unavailable entrance hides it.
    const bool shown = on && IsAvailable();
    if (object().activeSelf() != shown) object().setActive(shown);
}

void BtnEntrance::SetInteractable(bool on) {
    if (eng::Button* b = btn.get()) b->setInteractable(on);
}

void BtnEntrance::SetBadge(bool on) {
    if (eng::SceneObject* o = goRedPoint.get()) o->setActive(on);
}
