#include "game/home/BtnDateSignIn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/home/HomeEntranceSize.h"

ENGINE_REGISTER_COMPONENT(BtnDateSignIn);

void BtnDateSignIn::onEnable() {
    if (eng::SceneObject* p = object().parent()) {
        if (auto* column = p->getComponent<HomeEntranceSize>()) column->UpdateSize();
    }
}
