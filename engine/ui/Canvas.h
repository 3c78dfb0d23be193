#pragma once
// The root of a screen of UI, drawn over the world in screen space. Its
// rectangle covers the whole view; the elements below it are laid out in
// canvas units of the reference resolution (750×1334 portrait), scaled to the
// view. With Expand (the default) the whole reference area always fits: a
// narrow screen matches the width, a wide one the height.
//
// World space of canvases is view pixels with the origin at the bottom-left
// and y up; the view (and the input module) has the origin at the top-left
// and y down. viewToWorld and worldToView convert.
//
// Canvases draw in order of sortingOrder (lower first), equal orders in the
// order they were enabled. A canvas places its own object, in world terms:
// one below other objects (a panel's canvas inside a screen's canvas) covers
// the view all the same, and is laid out, drawn and hit in its own pass, not
// as part of the canvas above it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LiveList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace eng {

enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of width and height scale by matchWidthOrHeight (0 = width)
    Expand,              // the smaller scale: the reference area fits entirely
    Shrink,              // the larger scale: the reference area covers the view
};

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceResolution{750, 1334};

    Canvas();
    ~Canvas() override;

    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    ScreenMatchMode matchMode() const { return matchMode_; }
    void setMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // View pixels per canvas unit, from the last layout.
    float scaleFactor() const { return scale_; }
    // The scale texts are rasterised at: the scale factor, except while the
    // view's size is held as changing (a window being dragged), when it stays
    // as it was, so texts are not drawn again at every step of the drag.
    float rasterScale() const { return rasterScale_ > 0 ? rasterScale_ : scale_; }
    static void holdRasterScale(bool hold);
    Size2i viewSize() const { return view_; }
    static float scaleFor(Vec2 reference, Size2i view, ScreenMatchMode mode, float match);

    // What notches and rounded corners take from each edge, in view pixels:
    // every canvas keeps its rectangle inside the rest (all zero by default);
    // its children anchored to all four edges still cover the whole view.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    static void setSafeInsets(Insets in);
    static Insets safeInsets();

    // Scales to the view, runs the layout groups and places every element.
    void layout(Size2i view);
    void layout();  // for the current view size

    Vec2 viewToWorld(Vec2 view) const { return {view.x, static_cast<float>(view_.h) - view.y}; }
    Vec2 worldToView(Vec2 world) const { return {world.x, static_cast<float>(view_.h) - world.y}; }
    Affine2 worldToViewMatrix() const { return {1, 0, 0, -1, 0, static_cast<float>(view_.h)}; }

    // Enabled canvases in drawing order.
    static std::vector<Canvas*> sorted();
    // The canvas an object belongs to; nullptr outside canvases.
    static Canvas* of(const SceneObject& obj);
    // The enabled canvas on `obj` when it sits below another object (it has
    // its own pass); nullptr otherwise.
    static Canvas* nestedAt(const SceneObject& obj);
    RectTransform* rectTransform() const;

    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    static LiveList<Canvas>& live();
    // `parent` is the frame of obj's parent as laid out just before (null when
    // the parent is no UI element).
    void layoutTree(SceneObject& obj, const RectTransform::Frame* parent);
    void place(Size2i view);
    static Vec2 safeSize(Size2i view);
    static Vec2 safeCentre(Size2i view);

    Vec2 reference_ = kReferenceResolution;
    ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
    float match_ = 0;
    int sortingOrder_ = 0;
    float scale_ = 1;
    float rasterScale_ = 0;  // 0: not laid out yet
    Size2i view_{750, 1334};
    int slot_ = -1;
    unsigned seq_ = 0;  // enable order, for equal sorting orders
};

}  // namespace eng
