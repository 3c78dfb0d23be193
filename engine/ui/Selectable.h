#pragma once
// Base of the widgets the pointer works (buttons, toggles, dropdowns). A
// widget reacts only while interactable, both itself and through every
// canvas group above it; a widget that does not react still catches the
// pointer, so a tap on a disabled button is not a tap on the stage.
//
// Looks: ColorTint tints the target graphic by state; SpriteSwap shows
// pressedSprite / disabledSprite on the target image. The look follows the
// state every frame (groups can change under it at any time).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;
class Sprite;

struct ColorBlock {
    Color normal = Color::white();
    Color pressed = Color::rgba8(200, 200, 200);
    Color disabled = Color::rgba8(200, 200, 200, 128);
};

class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Own flag and canvas groups together.
    bool isInteractable() const;
    bool isPressed() const { return pressed_ && over_; }
    State state() const;

    Transition transition() const { return transition_; }
    void setTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) { colors_ = c; }
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    void setPressedSprite(std::shared_ptr<Sprite> s) { pressedSprite_ = std::move(s); }
    void setDisabledSprite(std::shared_ptr<Sprite> s) { disabledSprite_ = std::move(s); }

    // Brings the target graphic's look in line with the state.
    void refreshLook();

    bool handlesPress() const override { return true; }
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerOver(bool over) override { over_ = over; }

    void read(FieldReader& fields) override;
    void onDisable() override;

protected:
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    std::shared_ptr<Sprite> pressedSprite_, disabledSprite_;
    std::shared_ptr<Sprite> normalSprite_;  // the image's own sprite while another is swapped in
    bool swapped_ = false;
};

}  // namespace eng
