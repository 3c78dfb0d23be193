/*
 * Derives one of three states from the press flags and interactability, and shows it on a target
 * graphic as a tint or a swapped sprite. Pointer down, pointer up and disabling change the flags
 * and then call refreshLook, which works the state out afresh rather than remembering it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace eng {

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

Graphic* Selectable::targetGraphic() const {
    // Once a target has been set, even to null, the widget's own Graphic is no longer the
    // fallback.
    if (targetSet_) return target_.get();
    return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* g) {
    target_ = refTo(g);
    targetSet_ = true;
}

void Selectable::refreshLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    State s = state();
    if (transition_ == Transition::ColorTint) {
        g->setStateTint(s == State::Pressed ? colors_.pressed
                                            : (s == State::Disabled ? colors_.disabled : colors_.normal));
        return;
    }
    if (transition_ != Transition::SpriteSwap) return;
    auto* img = dynamic_cast<Image*>(g);
    if (!img) return;
    const std::shared_ptr<Sprite>& want =
        s == State::Pressed ? pressedSprite_ : (s == State::Disabled ? disabledSprite_ : nullptr);
    if (want) {
        // Saved on the first swap only: going straight from Pressed to Disabled would otherwise
        // store the pressed sprite as the normal one.
        if (!swapped_) normalSprite_ = img->sprite();
        swapped_ = true;
        if (img->sprite() != want) img->setSprite(want);
    } else if (swapped_) {
        // Also reached when the new state has no sprite of its own.
        img->setSprite(normalSprite_);
        normalSprite_.reset();
        swapped_ = false;
    }
}

void Selectable::onPointerDown(const PointerEvent&) {
    pressed_ = true;
    // isPressed needs both flags, so the press shows without waiting for an onPointerOver call.
    over_ = true;
    refreshLook();
}

void Selectable::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    refreshLook();
}

void Selectable::onDisable() {
    pressed_ = false;
    over_ = false;
    refreshLook();
}

void Selectable::read(FieldReader& f) {
    f.read("interactable", interactable_);
    f.readEnum("transition", transition_);
    f.read("normalColor", colors_.normal);
    f.read("pressedColor", colors_.pressed);
    f.read("disabledColor", colors_.disabled);
    if (f.has("targetGraphic")) {
        targetSet_ = true;
        f.readRef("targetGraphic", target_);
    }
    f.readAsset("pressedSprite", pressedSprite_);
    f.readAsset("disabledSprite", disabledSprite_);
}

}  // namespace eng
