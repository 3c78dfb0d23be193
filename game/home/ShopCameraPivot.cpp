#include "game/home/ShopCameraPivot.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(ShopCameraPivot);

void ShopCameraPivot::read(eng::FieldReader& f) {
    f.read("size", size);
    f.readRef("targetCamera", targetCamera);
}

float ShopCameraPivot::SizeFor(float s, int width, int height) {
    if (width <= 0 || height <= 0) return s;
    const float longSide = float(std::max(width, height)), shortSide = float(std::min(width, height));
    if (longSide / shortSide <= NarrowAspect) return s;
    return s * (float(height) / float(width) / LayoutAspect);
}

void ShopCameraPivot::onCreate() {
    if (!targetCamera) targetCamera = eng::refTo(getComponent<eng::Camera>());
    const eng::Size2i view = eng::Camera::viewSize();
    narrow_ = SizeFor(1, view.w, view.h) != 1;
    sizeMagnification = narrow_ ? float(view.h) / float(view.w) / LayoutAspect : 1;
}

void ShopCameraPivot::onLateUpdate() {
    if (eng::Camera* c = targetCamera.get()) c->setOrthographicSize(narrow_ ? size * sizeMagnification : size);
}
