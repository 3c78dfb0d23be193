#include "game/ui/EffectMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(EffectMgr);

void EffectMgr::read(eng::FieldReader& f) {
    f.readRef("psSuccess", psSuccess);
    f.readRef("psTouchCoin", psTouchCoin);
    f.readRef("psSoon", psSoon);
}

void EffectMgr::SetCloseAll() {
    for (auto* ps : {psSuccess.get(), psTouchCoin.get(), psSoon.get()}) {
        if (ps) ps->object().setActive(false);
    }
}

void EffectMgr::Play_Success() {
    eng::ParticleSystem* ps = psSuccess.get();
    if (!ps) return;
    ps->object().setActive(true);
    ps->replay();
}

void EffectMgr::onUpdate() {
    if (eng::Input::keyDown(eng::keyFromChar('s'))) Play_Success();
}
