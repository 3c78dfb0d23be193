#include "game/ui/OnClick_Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Toggle.h"
#include "game/ui/OnClick_Btn.h"

ENGINE_REGISTER_COMPONENT(OnClick_Toggle);

void OnClick_Toggle::read(eng::FieldReader& f) { f.read("vibrationType", vibrationType); }

void OnClick_Toggle::onCreate() {
    if (auto* t = getComponent<eng::Toggle>()) {
        t->onValueChanged.addListener(this, [this](bool on) {
            if (on) OnClick_Btn::Feedback(vibrationType);
        });
    }
}
