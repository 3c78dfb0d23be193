#pragma once
// Base of the components that place their children: the children (active,
// with a rectangle) are pinned to the group's upper-left corner and given a
// position and, where the group controls it, a size. A group can also size
// itself to what it holds (fitWidth / fitHeight), as scroll content does.
// Canvases run every group each frame before drawing; rebuild() runs one now.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset p) { padding_ = p; }
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a) { alignment_ = a; }
    bool fitWidth() const { return fitWidth_; }
    bool fitHeight() const { return fitHeight_; }
    void setFit(bool width, bool height) {
        fitWidth_ = width;
        fitHeight_ = height;
    }

    // Places the children (sizes itself first when fitting).
    void rebuild();
    // The size that holds every child with padding and spacing.
    virtual Vec2 preferredSize() const = 0;
    // Positions and sizes the children inside the current rectangle.
    virtual void arrange() = 0;
    // Resizes to preferredSize on the fitted axes.
    void fit();

    // Children that take part: active, with a rectangle.
    std::vector<RectTransform*> layoutChildren() const;

    // Fits every enabled group under `root`, leaves first.
    static void fitTree(SceneObject& root);

    // Whether any group is enabled and active anywhere: layout walks skip the
    // per-element search for groups when none is.
    static bool anyLive() { return live_ > 0; }

    void read(FieldReader& fields) override;
    // Subclasses that take these over call them too.
    void onEnable() override { ++live_; }
    void onDisable() override { --live_; }

protected:
    // Puts `child` at (x, y) from the group's upper-left corner (y downwards)
    // with size (w, h), whatever the child's pivot.
    void place(RectTransform& child, float x, float y, float w, float h) const;
    RectTransform* rectTransform() const;
    // Offset of content of `size` inside the padded area along each axis, by alignment.
    Vec2 alignedStart(Vec2 contentSize) const;

    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fitWidth_ = false;
    bool fitHeight_ = false;

private:
    static inline int live_ = 0;
};

}  // namespace eng
