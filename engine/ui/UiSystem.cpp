/*
 * Hooks canvas drawing into the renderer and turns pointer samples into widget calls. Each frame
 * lays out the canvases first and then handles one sample from the custom source or the input
 * module. A press remembers two targets, one for presses and one for drags; later samples are
 * routed to these until the release clears them. Targets are held as references and looked up
 * again before use, because a callback may destroy or disable a widget.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

UiSystem::UiSystem(RenderSystem* renderer) {
    if (renderer) attach(*renderer);
}

void UiSystem::attach(RenderSystem& renderer) {
    // A second overlay would draw all canvases twice.
    if (attached_) return;
    attached_ = true;
    // The overlay needs nothing of this system: it draws whatever canvases are enabled.
    renderer.addOverlay([](RenderDevice& device) { UiRenderer::drawAll(device); }, kOverlayOrder);
}

bool UiSystem::isPointerOverUi(Vec2 viewPoint) { return UiRaycaster::isOverUi(viewPoint); }
bool UiSystem::isPointerOverUi() { return UiRaycaster::isOverUi(Input::pointerPosition()); }

void UiSystem::frameBegin(World& world) {
    // Without a renderer from the constructor, this is tried each frame until the world has one.
    if (!attached_) {
        if (auto* rs = world.system<RenderSystem>()) attach(*rs);
    }
    Size2i view = Camera::viewSize();
    // Must come before the pointer is handled, so that hits are tested against the current layout.
    for (Canvas* c : Canvas::sorted()) c->layout(view);
    if (source_) {
        handlePointer(source_());
    } else if (InputSystem::current()) {
        handlePointer({Input::pointerDown(), Input::pointerHeld(), Input::pointerUp(), Input::pointerPosition()});
    }
}

PointerHandler* UiSystem::handler(const Ref<Component>& c) {
    Component* comp = c.get();
    // A target that was destroyed, is being destroyed or is disabled counts as none, so its
    // remaining calls are skipped.
    if (!comp || comp->isDestroying() || !comp->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(comp);
}

Component* UiSystem::pressHandlerUnder(Vec2 viewPoint) const {
    auto hits = UiRaycaster::raycastAll(viewPoint);
    return hits.empty() ? nullptr : UiRaycaster::pressHandlerAt(hits.front().graphic->object());
}

PointerEvent UiSystem::event(Vec2 pos, Vec2 delta) const { return {pos, pressPos_, delta}; }

// The steps run in the order press, move, release, so a single sample with both down and up still
// gives a complete click.
void UiSystem::handlePointer(const PointerState& p) {
    if (p.down) {
        press_.reset();
        drag_.reset();
        dragging_ = false;
        pressPos_ = lastPos_ = p.position;
        lastMove_ = {};
        auto hits = UiRaycaster::raycastAll(p.position);
        if (!hits.empty()) {
            SceneObject& top = hits.front().graphic->object();
            // Looked up separately from the same graphic: a button inside a scroll view can take
            // the press while the scroll view takes the drag.
            press_ = refTo(UiRaycaster::pressHandlerAt(top));
            drag_ = refTo(UiRaycaster::dragHandlerAt(top));
        }
        clickable_ = press_.alive();
        if (auto* h = handler(press_)) h->onPointerDown(event(p.position, {}));
    }
    if ((p.held || p.down) && !p.up) {
        Vec2 delta = p.position - lastPos_;
        if (delta != Vec2{}) lastMove_ = delta;
        auto* d = handler(drag_);
        // Measured from the press point, not from the last sample: with a threshold of 10, moves
        // to 6 and then 12 pixels begin the drag at 12. That sample calls onBeginDrag only; onDrag
        // starts with the next movement.
        if (!dragging_ && d && (p.position - pressPos_).length() >= dragThreshold_) {
            dragging_ = true;
            clickable_ = false;  // a drag is never a click
            if (auto* h = handler(press_)) h->onPointerOver(false);
            d->onBeginDrag(event(p.position, delta));
        } else if (dragging_ && d && delta != Vec2{}) {
            d->onDrag(event(p.position, delta));
        }
        if (!dragging_) {
            // Compares handlers, not graphics, so moving from a button's background to its label
            // still counts as over the button.
            if (auto* h = handler(press_)) h->onPointerOver(pressHandlerUnder(p.position) == press_.get());
        }
        lastPos_ = p.position;
    }
    if (p.up) {
        Vec2 delta = p.position - lastPos_;
        if (delta != Vec2{}) lastMove_ = delta;
        if (dragging_) {
            if (auto* d = handler(drag_)) {
                // Delivers the movement made since the last held sample before the drag ends.
                if (delta != Vec2{}) d->onDrag(event(p.position, delta));
                // The end reports the last real movement, so a flick reads as one.
                d->onEndDrag(event(p.position, lastMove_));
            }
        }
        if (auto* h = handler(press_)) {
            // Tested before onPointerUp, which may move or hide widgets. The target is looked up
            // again before the click, since onPointerUp may also have destroyed it.
            bool over = pressHandlerUnder(p.position) == press_.get();
            h->onPointerUp(event(p.position, delta));
            if (clickable_ && over && handler(press_)) h->onPointerClick(event(p.position, delta));
        }
        press_.reset();
        drag_.reset();
        dragging_ = false;
        clickable_ = false;
    }
}

}  // namespace eng
