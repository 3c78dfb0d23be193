/*
 * Finds the graphics under a view point and the component that should answer for them. Every
 * sorted canvas is walked parent first, as it is drawn, and the list is then reversed so that its
 * front is the topmost hit. From a hit's object, the handler search climbs the parents until a
 * component accepts presses or drags.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"

namespace eng {
namespace {

void collect(SceneObject& obj, Canvas& canvas, Vec2 view, Vec2 world, bool allowed, std::vector<UiHit>& out) {
    if (!obj.activeInHierarchy() || obj.isDestroying()) return;
    for (auto* g : obj.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // A group that ignores its parents starts afresh, so it can let rays through again below a
        // group that blocks them.
        allowed = g->ignoreParentGroups() ? g->blocksRaycasts() : (allowed && g->blocksRaycasts());
    }
    for (auto* m : obj.getComponents<RectMask>()) {
        // A miss drops the whole subtree. Masks are tested in view pixels, graphics in world
        // space.
        if (m->enabled() && !m->viewRect().contains(view)) return;
    }
    // Blocking skips only this object's graphics; the walk goes on, since a deeper group may allow
    // hits again.
    if (allowed) {
        for (auto* g : obj.getComponents<Graphic>()) {
            if (g->isActiveAndEnabled() && g->raycastTarget() && g->raycast(world)) out.push_back({g, &canvas});
        }
    }
    for (const auto& child : obj.children()) {
        if (!Canvas::nestedAt(*child)) collect(*child, canvas, view, world, allowed, out);  // hit in its own pass
    }
}

template <class Want>
Component* handlerAt(SceneObject& obj, Want want) {
    Canvas* canvas = Canvas::of(obj);
    for (SceneObject* o = &obj; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && want(*h)) return c.get();
        }
        // Checked after the canvas object's own components, so these can still be chosen. Without
        // a canvas the climb ends at the root.
        if (canvas && o == &canvas->object()) break;
    }
    return nullptr;
}

}  // namespace

std::vector<UiHit> UiRaycaster::raycastAll(Vec2 viewPoint) {
    std::vector<UiHit> hits;
    for (Canvas* c : Canvas::sorted()) {
        const SceneObject* parent = c->object().parent();
        // The walk starts at the canvas object, so the groups above a nested canvas have to be
        // taken into account here.
        bool allowed = !parent || CanvasGroup::raycastsAllowedAt(*parent);
        collect(c->object(), *c, viewPoint, c->viewToWorld(viewPoint), allowed, hits);
    }
    // Collected in drawing order: the last drawn is on top.
    return {hits.rbegin(), hits.rend()};
}

bool UiRaycaster::isOverUi(Vec2 viewPoint) { return !raycastAll(viewPoint).empty(); }

Component* UiRaycaster::pressHandlerAt(SceneObject& obj) {
    return handlerAt(obj, [](const PointerHandler& h) { return h.handlesPress(); });
}

Component* UiRaycaster::dragHandlerAt(SceneObject& obj) {
    return handlerAt(obj, [](const PointerHandler& h) { return h.handlesDrag(); });
}

}  // namespace eng
