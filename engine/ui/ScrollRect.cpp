/*
 * Turns pointer drags into movement of the content and, after release, keeps it going by inertia,
 * an edge spring or a page snap. Distances are measured in viewport space and converted by
 * toContentSpace before being added to the content's anchored position. Drag events place the
 * content directly; step only measures velocity during a drag and otherwise drives the motion, a
 * running snap taking precedence over inertia and spring. Every move made here ends in
 * moveContentTo, which holds disabled axes still and notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(ScrollRect);

namespace {

// How far an elastic edge lets the content go for a pull of `over`.
float rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Rises towards viewSize without reaching it and keeps the sign of `over`: in a 400-unit view
    // a pull of 100 gives (1 - 1 / 1.1375) * 400, about 48.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `target` (the usual smooth-damp spring).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // A step that lands past the target is pinned to it with zero velocity, so the spring does not
    // swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

void ScrollRect::setContent(RectTransform* rt) { content_ = refTo(rt); }
void ScrollRect::setViewport(RectTransform* rt) { viewport_ = refTo(rt); }

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return getComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

// Takes the corners through world space into the viewport's, so rotated content yields the
// axis-aligned box around it. The inverted starting box lets the first corner set both ends.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 w : c->worldCorners()) {
        Vec2 p = v->object().inverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Tests a copy of the content box shifted by delta; nothing moves. With a view from 0 to 400 and
// content from 30 to 1030, off.x is -30; content that covers the view gives 0, as does a disabled
// axis.
Vec2 ScrollRect::edgeOffset(Vec2 delta) const {
    if (movement_ == MovementType::Unrestricted || !content()) return {};
    Bounds view = viewBounds(), cont = contentBounds();
    cont.min += delta;
    cont.max += delta;
    // Content smaller than the view rests at its pivot's side.
    Vec2 pv = content()->pivot();
    // Smaller content is padded to the view's size so that it has one resting place. At 300 wide
    // in a 400-wide view, pivot 0.5 adds 50 on each side and centres it; pivot 0 adds all 100 on
    // the right and rests it at the left.
    Vec2 excess = view.size() - cont.size();
    if (excess.x > 0) {
        cont.min.x -= excess.x * pv.x;
        cont.max.x += excess.x * (1 - pv.x);
    }
    if (excess.y > 0) {
        cont.min.y -= excess.y * pv.y;
        cont.max.y += excess.y * (1 - pv.y);
    }
    Vec2 off{};
    if (horizontal_) {
        if (cont.min.x > view.min.x)
            off.x = view.min.x - cont.min.x;
        else if (cont.max.x < view.max.x)
            off.x = view.max.x - cont.max.x;
    }
    if (vertical_) {
        if (cont.min.y > view.min.y)
            off.y = view.min.y - cont.min.y;
        else if (cont.max.y < view.max.y)
            off.y = view.max.y - cont.max.y;
    }
    return off;
}

Vec2 ScrollRect::pointerInViewport(Vec2 viewPos) const {
    RectTransform* v = viewport();
    Canvas* canvas = Canvas::of(object());
    if (!v || !canvas) return viewPos;
    return v->object().inverseTransformPoint(canvas->viewToWorld(viewPos));
}

Vec2 ScrollRect::toContentSpace(Vec2 d) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return d;
    Vec2 world = v->object().transformDirection(d);
    SceneObject* parent = c->object().parent();
    return parent ? parent->inverseTransformDirection(world) : world;
}

void ScrollRect::moveContentTo(Vec2 anchored) {
    RectTransform* c = content();
    if (!c) return;
    if (!horizontal_) anchored.x = c->anchoredPosition().x;
    if (!vertical_) anchored.y = c->anchoredPosition().y;
    // Returning before the event keeps a content at rest from calling onValueChanged on each step.
    if (anchored == c->anchoredPosition()) return;
    c->setAnchoredPosition(anchored);
    onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::stopMovement() {
    velocity_ = {};
    snapping_ = false;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    if (!content()) return;
    stopMovement();
    dragging_ = true;
    // onDrag works from these starting positions rather than adding up deltas, so edge resistance
    // does not accumulate from event to event.
    dragStartPointer_ = pointerInViewport(e.position);
    dragStartContent_ = content()->anchoredPosition();
    dragStartPage_ = currentPage();
    lastDelta_ = e.delta;
    onDragBegan.invoke(e);
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_ || !content()) return;
    lastDelta_ = e.delta;
    Vec2 moved = pointerInViewport(e.position) - dragStartPointer_;
    Vec2 target = dragStartContent_ + toContentSpace(moved);
    Vec2 now = content()->anchoredPosition();
    // The correction is zero while inside the edges. Adding it lands the target on the edge, where
    // Clamped stays; Elastic then gives part of the pull back, so 100 past the edge of a 400-unit
    // view ends about 48 past it.
    Vec2 off = edgeOffset(target - now);
    Vec2 offC = toContentSpace(off);
    target += offC;
    if (movement_ == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        Bounds view = viewBounds();
        if (off.x != 0) target.x -= rubber(offC.x, view.size().x);
        if (off.y != 0) target.y -= rubber(offC.y, view.size().y);
    }
    moveContentTo(target);
}

void ScrollRect::onEndDrag(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    lastDelta_ = e.delta;
    onDragEnded.invoke(e);
    if (!paging_ || snapping_) return;  // a listener may already have moved it
    int page = currentPage();
    // A flick that did not reach the next page's half still turns one page.
    float flick = horizontal_ ? e.delta.x : -e.delta.y;
    // The page check keeps a drag that already crossed the halfway mark from turning two pages.
    // Horizontally, a last delta of -8 goes to the next page and 8 to the previous one; setPage
    // clamps at the ends.
    if (page == dragStartPage_ && std::abs(flick) >= 5) page += flick < 0 ? 1 : -1;
    setPage(page, true);
}

Vec2 ScrollRect::pageSize() const {
    Vec2 s = pageSize_;
    Bounds view = viewBounds();
    if (s.x <= 0) s.x = view.size().x;
    if (s.y <= 0) s.y = view.size().y;
    return s;
}

// Measured from the left edge, or from the top when horizontal is off, so page 0 is the leftmost
// or topmost. A content edge 800 left of the view's gives 800, which is page 2 at a page size of
// 400.
float ScrollRect::pagedScroll() const {
    Bounds view = viewBounds(), cont = contentBounds();
    return horizontal_ ? view.min.x - cont.min.x : cont.max.y - view.max.y;
}

int ScrollRect::pageCount() const {
    if (!content()) return 1;
    Bounds cont = contentBounds();
    float page = horizontal_ ? pageSize().x : pageSize().y;
    float size = horizontal_ ? cont.size().x : cont.size().y;
    if (page <= 0) return 1;
    // The 0.01 absorbs rounding: 1200.1 / 400 still counts 3 pages, while 1210 / 400 counts 4.
    return std::max(1, static_cast<int>(std::ceil(size / page - 0.01f)));
}

int ScrollRect::currentPage() const {
    float page = horizontal_ ? pageSize().x : pageSize().y;
    if (page <= 0 || !content()) return 0;
    return std::clamp(static_cast<int>(std::lround(pagedScroll() / page)), 0, pageCount() - 1);
}

void ScrollRect::setPage(int page, bool animate) {
    if (!content()) return;
    page = std::clamp(page, 0, pageCount() - 1);
    float size = horizontal_ ? pageSize().x : pageSize().y;
    float diff = page * size - pagedScroll();
    // Scroll grows as the content moves left or up, hence the opposite signs. For page 2 of size
    // 400 at scroll 500, diff is 300 and the content goes 300 to the left.
    Vec2 d = horizontal_ ? Vec2{-diff, 0} : Vec2{0, diff};
    Vec2 target = content()->anchoredPosition() + toContentSpace(d);
    velocity_ = {};
    snapPage_ = page;
    if (!animate || snapTime_ <= 0) {
        snapping_ = false;
        moveContentTo(target);
        reportPage();
        return;
    }
    snapping_ = true;
    snapFrom_ = content()->anchoredPosition();
    snapTo_ = target;
    snapElapsed_ = 0;
}

void ScrollRect::reportPage() {
    int p = currentPage();
    // Snapping back to the page last reported stays silent, as does settling on page 0 first,
    // because reportedPage_ starts there.
    if (p == reportedPage_) return;
    reportedPage_ = p;
    onPageChanged.invoke(p);
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds view = viewBounds(), cont = contentBounds();
    Vec2 room = cont.size() - view.size();
    // An axis without room reads 0. A left edge 300 outside a 400-wide view, with content 1000
    // wide, gives 300 / 600 = 0.5; past an edge the value leaves 0..1.
    auto axis = [](float viewMin, float contMin, float r) { return r > 0 ? (viewMin - contMin) / r : 0.0f; };
    return {axis(view.min.x, cont.min.x, room.x), axis(view.min.y, cont.min.y, room.y)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    if (!content()) return;
    Bounds view = viewBounds(), cont = contentBounds();
    Vec2 room = cont.size() - view.size();
    Vec2 d{};
    if (room.x > 0) d.x = (view.min.x - p.x * room.x) - cont.min.x;
    if (room.y > 0) d.y = (view.min.y - p.y * room.y) - cont.min.y;
    stopMovement();
    moveContentTo(content()->anchoredPosition() + toContentSpace(d));
}

void ScrollRect::step(float dt) {
    RectTransform* c = content();
    if (!c || dt <= 0) return;
    Vec2 pos = c->anchoredPosition();
    if (dragging_) {
        if (hasPrev_) {
            Vec2 v = (pos - prevPosition_) / dt;
            // Blending keeps one uneven frame from deciding the release speed: at dt 0.02 the
            // newest sample weighs 0.2.
            velocity_ = Vec2::lerp(velocity_, v, std::min(1.0f, dt * 10));
        }
    } else if (snapping_) {
        snapElapsed_ += dt;
        float t = clamp01(snapElapsed_ / snapTime_);
        float e = 1 - (1 - t) * (1 - t);  // ease out
        moveContentTo(Vec2::lerp(snapFrom_, snapTo_, e));
        if (t >= 1) {
            snapping_ = false;
            reportPage();
        }
    } else {
        Vec2 off = toContentSpace(edgeOffset({}));
        Vec2 target = pos;
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? target.x : target.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float o = axis == 0 ? off.x : off.y;
            if (movement_ == MovementType::Elastic && o != 0) {
                // The spring starts from the current velocity, so a fling past the edge runs on
                // into it instead of stopping dead.
                p = smoothDamp(p, p + o, v, elasticity_, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia_) {
                // deceleration_ is the share of speed left after one second at any frame rate;
                // 0.135 keeps 13.5 percent. The cut below 1 ends a decay that would otherwise
                // trail on.
                v *= std::pow(deceleration_, dt);
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movement_ == MovementType::Clamped) {
            // Inertia may have carried the target past the edge; the excess is taken back and that
            // axis loses its speed.
            Vec2 clampOff = toContentSpace(edgeOffset(target - pos));
            target += clampOff;
            if (clampOff.x != 0) velocity_.x = 0;
            if (clampOff.y != 0) velocity_.y = 0;
        }
        moveContentTo(target);
    }
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

void ScrollRect::onLateUpdate() { step(world().time().unscaledDeltaTime); }

void ScrollRect::onDisable() {
    dragging_ = false;
    stopMovement();
    // A drag's first step after re-enabling then has no stale position to compute a speed from.
    hasPrev_ = false;
}

void ScrollRect::read(FieldReader& f) {
    f.readRef("content", content_);
    f.readRef("viewport", viewport_);
    f.read("horizontal", horizontal_);
    f.read("vertical", vertical_);
    f.readEnum("movementType", movement_);
    f.read("elasticity", elasticity_);
    f.read("inertia", inertia_);
    f.read("decelerationRate", deceleration_);
    f.read("paging", paging_);
    f.read("pageSize", pageSize_);
    f.read("pageSnapTime", snapTime_);
}

}  // namespace eng
