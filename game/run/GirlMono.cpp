#include "game/run/GirlMono.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

ENGINE_REGISTER_COMPONENT(GirlMono);

void GirlMono::Show_Invinciable() {
    if (auto* s = invinciable_Sit.get()) s->Show();
    if (auto* r = invinciable_Run.get()) r->Show();
}

void GirlMono::Hide_Invinciable() {
    if (auto* s = invinciable_Sit.get()) s->Hide();
    if (auto* r = invinciable_Run.get()) r->Hide();
}

void GirlMono::read(eng::FieldReader& fields) {
    fields.readRef("invinciable_Sit", invinciable_Sit);
    fields.readRef("invinciable_Run", invinciable_Run);
}
