/*
 * Combines group settings by walking from an object up through its ancestors; the three static
 * queries share that walk and differ in what they gather. Nothing is cached, so a changed setting
 * or parent counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

namespace {
// Visits enabled groups from obj upwards until one ignores its parents.
template <class F>
void eachGroup(const SceneObject& obj, F&& f) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        for (auto* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Asked before ignoreParentGroups, so a group that cuts off its parents still counts
            // itself.
            if (!f(*g)) return;
            if (g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::alphaOf(const SceneObject& obj) {
    float a = 1;
    eachGroup(obj, [&](const CanvasGroup& g) {
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const SceneObject& obj) {
    bool ok = true;
    // Stops at the first group that says no, leaving ok false; with no groups it stays true.
    eachGroup(obj, [&](const CanvasGroup& g) { return ok = g.interactable_; });
    return ok;
}

bool CanvasGroup::raycastsAllowedAt(const SceneObject& obj) {
    bool ok = true;
    eachGroup(obj, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts_; });
    return ok;
}

void CanvasGroup::read(FieldReader& f) {
    if (f.read("alpha", alpha_)) alpha_ = clamp01(alpha_);
    f.read("interactable", interactable_);
    f.read("blocksRaycasts", blocksRaycasts_);
    f.read("ignoreParentGroups", ignoreParents_);
}

}  // namespace eng
