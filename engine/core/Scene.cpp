/*
 * Returns the first root in list order whose name matches, comparing case-sensitively.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace eng {

SceneObject* Scene::findRoot(const std::string& name) const {
    for (auto& r : roots_) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

}  // namespace eng
