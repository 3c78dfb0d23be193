#include "game/ui/FocusHelperPermeate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"

ENGINE_REGISTER_COMPONENT(FocusHelperPermeate);

namespace {
bool isUnder(const eng::SceneObject* obj, const eng::SceneObject* root) {
    for (; obj; obj = obj->parent()) {
        if (obj == root) return true;
    }
    return false;
}
}  // namespace

eng::PointerHandler* FocusHelperPermeate::TargetUnder(eng::Vec2 viewPoint) const {
    eng::SceneObject* t = target.get();
    if (!t || !t->activeInHierarchy()) return nullptr;
    for (const eng::UiHit& hit : eng::UiRaycaster::raycastAll(viewPoint)) {
        if (!isUnder(&hit.graphic->object(), t)) continue;
        eng::Component* c = eng::UiRaycaster::pressHandlerAt(hit.graphic->object());
        return dynamic_cast<eng::PointerHandler*>(c);
    }
    return nullptr;
}

void FocusHelperPermeate::onPointerDown(const eng::PointerEvent& e) {
    pressed_.reset();
    if (eng::PointerHandler* h = TargetUnder(e.position)) {
        pressed_ = eng::refTo(dynamic_cast<eng::Component*>(h));
        h->onPointerDown(e);
    }
}

void FocusHelperPermeate::onPointerUp(const eng::PointerEvent& e) {
    if (auto* h = dynamic_cast<eng::PointerHandler*>(pressed_.get())) h->onPointerUp(e);
}

void FocusHelperPermeate::onPointerClick(const eng::PointerEvent& e) {
    auto* h = dynamic_cast<eng::PointerHandler*>(pressed_.get());
    pressed_.reset();
    if (h && h == TargetUnder(e.position)) h->onPointerClick(e);
}
