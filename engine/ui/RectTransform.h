#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle ((0,0) its lower-left,
// (1,1) its upper-right); equal anchors pin the element to a point, spread
// anchors stretch it with the parent. The pivot is the element's own point
// (fractions of its rectangle) that the anchored position places, relative to
// the anchors' reference point. Sizes are the anchors' span plus sizeDelta.
// Units are canvas units (the reference resolution), y up.
//
// The object's local position is the pivot's place in the parent, written by
// apply(); moving the object directly (a tween of its position) is read back
// into the anchored position, so both views stay one state.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);

    // Edges relative to the anchors: lower-left and upper-right corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rectangle's size, and a size kept under the current anchors.
    Vec2 size() const;
    void setSize(Vec2 size);
    // The rectangle in the object's own space, relative to the pivot.
    Rect rect() const;
    // The parent's rectangle in the parent's space; empty when the parent is no UI element.
    Rect parentRect() const;

    // Corners in world (canvas) space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> worldCorners() const;
    bool containsWorldPoint(Vec2 world) const;

    // Writes the local position from the layout, then the children's.
    void apply();
    // A canvas root is placed by its canvas, not by anchors.
    void setDrivenByCanvas(bool on) { driven_ = on; }
    bool drivenByCanvas() const { return driven_; }

    static RectTransform* of(const SceneObject& obj);

    void read(FieldReader& fields) override;
    void onEnable() override { apply(); }

private:
    friend class Canvas;  // lays out one element at a time, parents first

    // The parent's rectangle component, remembered while the parent stays.
    RectTransform* parentTransform() const;
    Vec2 anchorReference(const Rect& parent) const;
    // Takes in a move made through the object's transform since the last apply.
    void syncFromTransform() const;
    void applySelf() {
        if (!driven_) applySelfIn(parentRect());
    }
    // The same, given the parent's rectangle (a layout walk has it at hand).
    Rect rectIn(const Rect& parent) const;
    void applySelfIn(const Rect& parent);
    // apply(), given the parent's rectangle.
    void applyIn(const Rect& parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
    bool driven_ = false;
    mutable bool applied_ = false;  // lastApplied_ is what apply() last wrote
    mutable Vec2 lastApplied_{};
    mutable const SceneObject* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRt_;
};

}  // namespace eng
