/*
 * Draws canvases by laying each one out and then walking its tree with a fresh draw context. Alpha
 * is passed down by value, while clips live on the context's stack, so each object pops what it
 * pushed once its children are drawn. The context's draw counts are added up into the result.
 */
#include "engine/ui/UiRenderer.h"

#include <SDL.h>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {
namespace {

void drawTree(SceneObject& obj, UiDrawContext& ctx, float alpha) {
    if (!obj.activeInHierarchy() || obj.isDestroying()) return;
    for (auto* g : obj.getComponents<CanvasGroup>()) {
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, but a group that ignores its
        // parents keeps its own 0.5.
        if (g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    }
    // Leaves before any clip is pushed, so pushes and pops stay balanced.
    if (alpha <= 0) return;
    int clips = 0;
    for (auto* m : obj.getComponents<RectMask>()) {
        if (!m->enabled()) continue;
        ctx.pushClip(m->viewRect());
        ++clips;
    }
    // Done before this object's graphics and children draw, so a changed look can show in the same
    // frame.
    for (auto* s : obj.getComponents<Selectable>()) s->refreshLook();
    // Set anew for each object, as the subtree drawn before may have left another alpha in the
    // context.
    ctx.setAlpha(alpha);
    for (auto* g : obj.getComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) g->draw(ctx);
    }
    for (size_t i = 0; i < obj.childCount(); ++i) {
        SceneObject& child = *obj.child(i);
        if (!Canvas::nestedAt(child)) drawTree(child, ctx, alpha);  // a canvas below draws in its own pass
    }
    while (clips-- > 0) ctx.popClip();
}

}  // namespace

int UiRenderer::drawCanvas(RenderDevice& device, Canvas& canvas) {
    canvas.layout(device.viewSize());
    UiDrawContext ctx(device, canvas);
    // A canvas below others still fades with the groups above it.
    const SceneObject* parent = canvas.object().parent();
    drawTree(canvas.object(), ctx, parent ? CanvasGroup::alphaOf(*parent) : 1.0f);
    // The clip is renderer state that outlives the context, so it is cleared for whatever draws
    // next.
    SDL_RenderSetClipRect(device.sdl(), nullptr);
    return ctx.drawCount();
}

int UiRenderer::drawAll(RenderDevice& device) {
    int n = 0;
    for (Canvas* c : Canvas::sorted()) n += drawCanvas(device, *c);
    return n;
}

}  // namespace eng
