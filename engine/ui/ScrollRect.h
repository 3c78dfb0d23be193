#pragma once
// A scroll view: dragging moves the content inside the viewport (its own
// rectangle unless set), on the enabled axes, with inertia after release and
// an elastic or clamped edge. It runs on unscaled time, so it keeps working
// while the game is frozen behind a popup.
//
// Paging (paging on): the content is a row (horizontal) or column of pages of
// pageSize (the viewport's size when zero); a release snaps to the nearest
// page, or to the next one after a flick, and onPageChanged reports the page
// reached. Components that page in their own way listen to onDragBegan and
// onDragEnded and move the content themselves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vec2> onValueChanged;  // normalized position after a move
    UiEvent<int> onPageChanged;
    UiEvent<const PointerEvent&> onDragBegan;
    UiEvent<const PointerEvent&> onDragEnded;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* rt);
    RectTransform* viewport() const;
    void setViewport(RectTransform* rt);
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    // Stops inertia, elastic return and page snapping.
    void stopMovement();
    bool isDragging() const { return dragging_; }
    // The movement of the last drag event (view pixels, y down).
    Vec2 lastDragDelta() const { return lastDelta_; }

    // 0..1 per axis: (0,0) shows the content's lower-left, (1,1) its upper-right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);

    // ---- paging
    bool paging() const { return paging_; }
    void setPaging(bool on) { paging_ = on; }
    Vec2 pageSize() const;
    void setPageSize(Vec2 s) { pageSize_ = s; }
    float pageSnapTime() const { return snapTime_; }
    void setPageSnapTime(float s) { snapTime_ = s; }
    int pageCount() const;
    // The page nearest to the content's position.
    int currentPage() const;
    // Clamped to the pages; animated over pageSnapTime, or at once.
    void setPage(int page, bool animate = true);

    // Steps inertia, elasticity and snapping by dt seconds (called each frame).
    void step(float dt);

    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

    void read(FieldReader& fields) override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;  // in viewport space
    // How far the content must move (viewport space) to sit inside the rules, if moved by delta.
    Vec2 edgeOffset(Vec2 delta) const;
    Vec2 pointerInViewport(Vec2 viewPos) const;
    // Viewport-space movement → the content's anchored position.
    Vec2 toContentSpace(Vec2 viewportDelta) const;
    void moveContentTo(Vec2 anchored);
    float pagedScroll() const;  // along the paging axis, in viewport units
    void reportPage();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 dragStartPointer_{};  // viewport space
    Vec2 dragStartContent_{};  // content anchored position
    int dragStartPage_ = 0;
    Vec2 lastDelta_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;

    bool paging_ = false;
    Vec2 pageSize_{};
    float snapTime_ = 0.2f;
    bool snapping_ = false;
    Vec2 snapFrom_{}, snapTo_{};
    float snapElapsed_ = 0;
    int snapPage_ = 0;
    int reportedPage_ = 0;
};

}  // namespace eng
