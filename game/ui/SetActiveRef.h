#pragma once
// Switches the object behind a ref (an object, or a component's object) on or
// off; a ref to something gone does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

inline void SetActiveRef(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* obj = o.get()) obj->setActive(on);
}

template <class C>
void SetActiveRef(const eng::Ref<C>& c, bool on) {
    if (C* comp = c.get()) comp->object().setActive(on);
}
