#pragma once
// An on/off switch: each click flips isOn and tells onValueChanged. The
// `graphic` (a check mark, an "on" picture) shows only while on; an
// optional `offGraphic` shows only while off.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Sets the state without telling the listeners (initial values).
    void setIsOnWithoutNotify(bool on);
    void setGraphic(Graphic* g);
    void setOffGraphic(Graphic* g);

    void onPointerClick(const PointerEvent&) override;
    void read(FieldReader& fields) override;
    void onEnable() override { showState(); }

private:
    void showState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<Graphic> offGraphic_;
};

}  // namespace eng
