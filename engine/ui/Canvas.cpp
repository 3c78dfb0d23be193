#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {
unsigned gEnableSeq = 0;
}  // namespace

ENGINE_REGISTER_COMPONENT(Canvas);

Canvas::Canvas() = default;
Canvas::~Canvas() { live().remove(slot_); }

LiveList<Canvas>& Canvas::live() {
    static LiveList<Canvas> l;
    return l;
}

float Canvas::scaleFor(Vec2 ref, Size2i view, ScreenMatchMode mode, float match) {
    if (ref.x <= 0 || ref.y <= 0 || view.w <= 0 || view.h <= 0) return 1;
    float sx = view.w / ref.x, sy = view.h / ref.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blend in log space, so that 0.5 treats doubling either way alike.
    return std::exp2(std::log2(sx) * (1 - match) + std::log2(sy) * match);
}

RectTransform* Canvas::rectTransform() const { return getComponent<RectTransform>(); }

Canvas* Canvas::of(const SceneObject& obj) { return obj.getComponentInParent<Canvas>(); }

std::vector<Canvas*> Canvas::sorted() {
    std::vector<Canvas*> out = live().items();
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->seq_ < b->seq_;
    });
    return out;
}

namespace {
Canvas::Insets gSafe;
bool gHoldRaster = false;
}  // namespace

void Canvas::holdRasterScale(bool hold) { gHoldRaster = hold; }

void Canvas::setSafeInsets(Insets in) {
    gSafe = {std::max(0.0f, in.left), std::max(0.0f, in.top), std::max(0.0f, in.right), std::max(0.0f, in.bottom)};
}

Canvas::Insets Canvas::safeInsets() { return gSafe; }

void Canvas::layout() { layout(Camera::viewSize()); }

void Canvas::layout(Size2i view) {
    view_ = view;
    scale_ = scaleFor(reference_, view, matchMode_, match_);
    if (!gHoldRaster || rasterScale_ <= 0) rasterScale_ = scale_;
    RectTransform* rt = rectTransform();
    if (!rt) rt = object().addComponent<RectTransform>();
    rt->setDrivenByCanvas(true);
    place(view);
    if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->setPivot({0.5f, 0.5f});
    if (rt->anchorMin() != Vec2{0.5f, 0.5f} || rt->anchorMax() != Vec2{0.5f, 0.5f})
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Vec2 safe = safeSize(view);
    Vec2 size{safe.x / scale_, safe.y / scale_};
    // The notch's strips, beyond the safe rectangle, for children that stretch into them.
    rt->setBleed({gSafe.left / scale_, gSafe.bottom / scale_}, {gSafe.right / scale_, gSafe.top / scale_});
    if (rt->sizeDelta() != size) rt->setSizeDelta(size);
    // Sizes first, from the leaves up (content that fits its children), then
    // positions from the root down.
    LayoutGroup::fitTree(object());
    layoutTree(object(), nullptr);
}

Vec2 Canvas::safeSize(Size2i view) {
    return {std::max(1.0f, view.w - gSafe.left - gSafe.right), std::max(1.0f, view.h - gSafe.top - gSafe.bottom)};
}

Vec2 Canvas::safeCentre(Size2i view) {
    // World terms: y up from the bottom of the view.
    return {(view.w + gSafe.left - gSafe.right) * 0.5f, (view.h - gSafe.top + gSafe.bottom) * 0.5f};
}

void Canvas::place(Size2i view) {
    SceneObject& self = object();
    const Vec2 centre = safeCentre(view);
    SceneObject* parent = self.parent();
    if (!parent) {
        self.setLocalPosition({centre.x, centre.y, self.localPosition().z});
        self.setLocalRotation(0);
        self.setLocalScale({scale_, scale_, 1});
        return;
    }
    // Below other objects (a panel's canvas inside a screen's canvas) it still
    // covers the view: the same world placement, undoing what the parents do.
    // Local view-centre coordinates would put its middle at the parent's corner.
    self.setPosition({centre.x, centre.y, self.position().z});
    self.setRotation(0);
    Vec3 ps = parent->lossyScale();
    self.setLocalScale({ps.x != 0 ? scale_ / ps.x : scale_, ps.y != 0 ? scale_ / ps.y : scale_, 1});
}

Canvas* Canvas::nestedAt(const SceneObject& obj) {
    if (!obj.parent()) return nullptr;
    // Only an enabled canvas answers, and those are listed: most elements carry
    // none, and the list is shorter than a search of their components.
    const auto& enabled = live().items();
    if (std::none_of(enabled.begin(), enabled.end(), [&](const Canvas* c) { return &c->object() == &obj; }))
        return nullptr;
    auto* c = obj.getComponent<Canvas>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void Canvas::layoutTree(SceneObject& obj, const RectTransform::Frame* parent) {
    RectTransform* rt = RectTransform::of(obj);
    if (&obj != &object()) {
        // A canvas below lays itself out, after this one placed its parents.
        if (Canvas* nested = nestedAt(obj)) {
            nested->layout(view_);
            return;
        }
        // One element at a time, parents first: the walk below reaches every
        // active child, so a whole subtree's apply() here would redo it per level.
        if (rt) rt->applySelfIn(parent ? rt->baseIn(*parent) : Rect{});
    }
    if (LayoutGroup::anyLive()) {
        for (auto* g : obj.getComponents<LayoutGroup>()) {
            if (g->isActiveAndEnabled()) g->arrange();
        }
    }
    // Groups place their children, never themselves: this rectangle holds for the children.
    RectTransform::Frame mine{};
    if (rt) mine = &obj == &object() ? rt->frame() : rt->frameIn(parent);
    const RectTransform::Frame* mineOrNone = rt ? &mine : nullptr;
    for (const auto& child : obj.children()) {
        if (child->activeSelf()) {
            layoutTree(*child, mineOrNone);
        } else if (auto* crt = RectTransform::of(*child)) {
            crt->applyIn(mineOrNone);  // hidden elements keep following their parents
        }
    }
}

void Canvas::read(FieldReader& f) {
    f.read("referenceResolution", reference_);
    f.readEnum("matchMode", matchMode_);
    f.read("matchWidthOrHeight", match_);
    f.read("sortingOrder", sortingOrder_);
}

void Canvas::onEnable() {
    seq_ = ++gEnableSeq;
    live().add(this, slot_);
    layout();
}

void Canvas::onDisable() { live().remove(slot_); }

}  // namespace eng
