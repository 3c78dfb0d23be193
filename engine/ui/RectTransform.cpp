/*
 * Computes UI rectangles from anchors, pivot and size, and keeps them in step with the objects'
 * local positions. frame() climbs to the topmost rectangle and works back down on each query, so
 * sizes are computed and not stored. apply() and applyIn() go the other way and write positions
 * down the tree; applyIn() passes the parent's frame along, which saves the climb for each
 * element. anchored_ and the local position describe one state, so syncFromTransform() has to run
 * before anchored_ is used or replaced.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(RectTransform);

RectTransform* RectTransform::of(const SceneObject& obj) { return obj.getComponent<RectTransform>(); }

RectTransform* RectTransform::parentTransform() const {
    const SceneObject* p = object().parent();
    if (!p) return nullptr;
    // Components are only ever appended, so the first live one found stays
    // the first while it lives; a dead or dying one is looked up again.
    if (p == parentSeen_) {
        if (RectTransform* r = parentRt_.get(); r && !r->isDestroying()) return r;
    }
    RectTransform* r = of(*p);
    parentSeen_ = p;
    // A parent without a rectangle leaves an empty Ref, so the next call searches again and finds
    // one added later.
    parentRt_ = r ? r->ref<RectTransform>() : Ref<RectTransform>();
    return r;
}

Rect RectTransform::baseIn(const Frame& parent) const {
    if (!fillsParent()) return parent.safe;
    // Each side that reaches the parent's edge (or past it) is measured from
    // the screen's edge, one kept in by a margin from the safe area's.
    const Rect& f = parent.full;
    const Rect& s = parent.safe;
    // With anchors on the parent's corners, the offsets are the insets from its edges. Say safe
    // spans x 0 to 400 and full -30 to 430: lo.x 0 and hi.x -10 give a base from -30 to 400, and
    // the element covers -30 to 390.
    const Vec2 lo = offsetMin(), hi = offsetMax();
    const float left = lo.x <= 0 ? f.x : s.x, bottom = lo.y <= 0 ? f.y : s.y;
    const float right = hi.x >= 0 ? f.x + f.w : s.x + s.w, top = hi.y >= 0 ? f.y + f.h : s.y + s.h;
    return {left, bottom, right - left, top - bottom};
}

RectTransform::Frame RectTransform::frame() const {
    RectTransform* pr = parentTransform();
    if (!pr) return frameIn(nullptr);
    const Frame parent = pr->frame();
    return frameIn(&parent);
}

RectTransform::Frame RectTransform::frameIn(const Frame* parent) const {
    // Without a parent the base is empty, so the anchors add nothing and the size is sizeDelta
    // alone.
    const Rect base = parent ? baseIn(*parent) : baseIn(Frame{});
    Vec2 s{(anchorMax_.x - anchorMin_.x) * base.w + sizeDelta_.x,
           (anchorMax_.y - anchorMin_.y) * base.h + sizeDelta_.y};
    // The object's origin is the pivot: width 100 with pivot x 0.5 runs from -50 to 50.
    Rect r{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    Frame f{r, r, r};
    if (driven_) {
        // Only full grows by the bleed; safe stays the root's own rectangle, so children that are
        // not stretched keep clear of the strips.
        f.full = {r.x - bleedMin_.x, r.y - bleedMin_.y, r.w + bleedMin_.x + bleedMax_.x,
                  r.h + bleedMin_.y + bleedMax_.y};
    } else if (parent && fillsParent()) {
        // What of it lies outside the parent's safe part (its edges in the parent's terms).
        const Rect& safe = parent->safe;
        const Vec2 lo = offsetMin(), hi = offsetMax();
        // Each value is how far that side sticks out of the parent's safe part, or 0. The element
        // from -30 to 390 above has left 30 and right 0, so its safe part is 390 wide.
        const float left = std::max(0.0f, safe.x - (base.x + lo.x));
        const float bottom = std::max(0.0f, safe.y - (base.y + lo.y));
        const float right = std::max(0.0f, base.x + base.w + hi.x - (safe.x + safe.w));
        const float top = std::max(0.0f, base.y + base.h + hi.y - (safe.y + safe.h));
        f.safe = {r.x + left, r.y + bottom, std::max(0.0f, r.w - left - right), std::max(0.0f, r.h - bottom - top)};
    }
    return f;
}

Rect RectTransform::parentRect() const {
    RectTransform* pr = parentTransform();
    return pr ? baseIn(pr->frame()) : Rect{};
}

Vec2 RectTransform::size() const {
    Rect r = frame().rect;
    return {r.w, r.h};
}

Rect RectTransform::rect() const { return frame().rect; }

Rect RectTransform::safeRect() const { return frame().safe; }

// Between spread anchors the pivot picks the point: anchors 0.25 and 0.75 in a parent from 0 to
// 400 span 100 to 300, and pivot x 0.5 gives 200.
Vec2 RectTransform::anchorReference(const Rect& pr) const {
    Vec2 lo{pr.x + anchorMin_.x * pr.w, pr.y + anchorMin_.y * pr.h};
    Vec2 hi{pr.x + anchorMax_.x * pr.w, pr.y + anchorMax_.y * pr.h};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::syncFromTransform() const {
    // Before the first apply there is no written position to compare with, and a driven root's
    // position does not come from its anchors.
    if (driven_ || !applied_) return;
    Vec3 lp = object().localPosition();
    if (lp.x == lastApplied_.x && lp.y == lastApplied_.y) return;
    // Adds just the difference from the last written position: written at 50 and found at 65, the
    // element gains 15. Being mutable state, this can happen inside const getters.
    anchored_ += Vec2{lp.x - lastApplied_.x, lp.y - lastApplied_.y};
    lastApplied_ = {lp.x, lp.y};
}

Vec2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return anchored_;
}

void RectTransform::applySelfIn(const Rect& parent) {
    if (driven_) return;
    // Takes in a direct move first; otherwise the position written below would undo it.
    syncFromTransform();
    Vec2 p = anchorReference(parent) + anchored_;
    Vec3 lp = object().localPosition();
    // An unchanged position is not written again, and z is kept because the layout decides x and y
    // alone.
    if (!applied_ || lp.x != p.x || lp.y != p.y) object().setLocalPosition({p.x, p.y, lp.z});
    lastApplied_ = p;
    applied_ = true;
}

void RectTransform::apply() {
    applySelf();
    // The walk stops at a child without a rectangle; elements below it are not reached from here.
    for (const auto& child : object().children()) {
        if (auto* rt = of(*child)) rt->apply();
    }
}

void RectTransform::applyIn(const Frame* parent) {
    applySelfIn(parent ? baseIn(*parent) : Rect{});
    // Worked out once and shared by all the children.
    const Frame mine = frameIn(parent);
    for (const auto& child : object().children()) {
        if (auto* rt = of(*child)) rt->applyIn(&mine);
    }
}

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    apply();
}
void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    apply();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    apply();
}
void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    apply();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    // Without this, a pending direct move would be found by the sync inside applySelf() and added
    // on top of v.
    syncFromTransform();
    anchored_ = v;
    applySelf();  // children sit relative to the pivot: they do not move in local terms
}
void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    apply();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right in place. Width 100, pivot x 0.5 and
// position 0 span -50 to 50; setting -30 gives d 20, width 80 and position 10, which spans -30 to
// 50.
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchored_ = anchoredPosition() + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    apply();
}
// The mirror case: the size grows by d and the pivot moves by its own fraction of d, so the
// lower-left corner stays.
void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchored_ = anchoredPosition() + Vec2{d.x * pivot_.x, d.y * pivot_.y};
    apply();
}

void RectTransform::setSize(Vec2 s) {
    Rect pr = parentRect();
    // Solves the size formula of frameIn() for sizeDelta: 300 wide with anchors spanning half of a
    // 400 wide parent leaves 100.
    sizeDelta_ = {s.x - (anchorMax_.x - anchorMin_.x) * pr.w, s.y - (anchorMax_.y - anchorMin_.y) * pr.h};
    apply();
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Affine2& m = object().localToWorld();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x + r.w, r.y})};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    // Testing in the object's own space follows a rotated element's true shape, not its upright
    // bounds.
    return rect().contains(object().inverseTransformPoint(world));
}

// Stores the values without moving anything; the local position follows at the next apply, such as
// the one in onEnable().
void RectTransform::read(FieldReader& f) {
    f.read("anchorMin", anchorMin_);
    f.read("anchorMax", anchorMax_);
    f.read("pivot", pivot_);
    f.read("anchoredPosition", anchored_);
    f.read("sizeDelta", sizeDelta_);
}

}  // namespace eng
