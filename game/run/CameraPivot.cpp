#include "game/run/CameraPivot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(CameraPivot);

void CameraPivot::read(eng::FieldReader& f) {
    f.read("size", size);
    f.readRef("mainCamera", mainCamera);
}

// The engine mixes audio without a listener, so there is none to add here.
void CameraPivot::onCreate() { sizeMagnification = 1.2173913f; }

void CameraPivot::onLateUpdate() {
    if (eng::Camera* cam = mainCamera.get()) cam->setOrthographicSize(sizeMagnification * size);
}
