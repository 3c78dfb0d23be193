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
//
// A canvas root keeps to the screen's safe area, and so does whatever is laid
// out in it, but a child anchored to all four edges (a dimmer, a background,
// a screen's root) also covers the strips a notch takes: each of its sides
// that reaches the parent's edge reaches the screen's (a side kept in by a
// margin keeps it from the safe area's edge), and its own children that are
// not stretched that way are laid out in the part of it inside the safe area.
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
    // The part of the parent's rectangle this element is laid out in, in the
    // parent's space: the safe part, or for an element anchored to all four
    // edges as much of the screen as the parent covers on the sides it
    // reaches; empty when the parent is no UI element.
    Rect parentRect() const;
    // The part of rect() inside the screen's safe area (all of it, unless
    // the element stretches into a notch's strip).
    Rect safeRect() const;
    bool fillsParent() const { return anchorMin_ == Vec2{0, 0} && anchorMax_ == Vec2{1, 1}; }

    // Corners in world (canvas) space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> worldCorners() const;
    bool containsWorldPoint(Vec2 world) const;

    // Writes the local position from the layout, then the children's.
    void apply();
    // A canvas root is placed by its canvas, not by anchors.
    void setDrivenByCanvas(bool on) { driven_ = on; }
    bool drivenByCanvas() const { return driven_; }
    // A canvas root: how far the screen reaches past its rectangle (the safe
    // area) on each side, in canvas units; its children anchored to all four
    // edges reach that far too.
    void setBleed(Vec2 lowerLeft, Vec2 upperRight) {
        bleedMin_ = lowerLeft;
        bleedMax_ = upperRight;
    }

    static RectTransform* of(const SceneObject& obj);

    void read(FieldReader& fields) override;
    void onEnable() override { apply(); }

private:
    friend class Canvas;  // lays out one element at a time, parents first

    // The element's rectangle, where its stretched children are laid out and
    // where the others are (all in its own space).
    struct Frame {
        Rect rect, full, safe;
    };
    Frame frame() const;
    // The same, given the parent's frame (null: the parent is no UI element);
    // a layout walk has it at hand.
    Frame frameIn(const Frame* parent) const;
    // The part of the parent's frame this element is laid out in.
    Rect baseIn(const Frame& parent) const;
    // The parent's rectangle component, remembered while the parent stays.
    RectTransform* parentTransform() const;
    Vec2 anchorReference(const Rect& parent) const;
    // Takes in a move made through the object's transform since the last apply.
    void syncFromTransform() const;
    void applySelf() {
        if (!driven_) applySelfIn(parentRect());
    }
    // The same, given the part of the parent's frame this element is laid out in.
    void applySelfIn(const Rect& parent);
    // apply(), given the parent's frame.
    void applyIn(const Frame* parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
    bool driven_ = false;
    Vec2 bleedMin_{}, bleedMax_{};
    mutable bool applied_ = false;  // lastApplied_ is what apply() last wrote
    mutable Vec2 lastApplied_{};
    mutable const SceneObject* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRt_;
};

}  // namespace eng
