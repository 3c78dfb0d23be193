#pragma once
// An axis-aligned box in the object's local space (it turns and scales with
// the object), centred on offset().
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider2D : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Box; }

    // Local units; negative sides count as their size, a zero side makes no shape.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    // The four corners in local space: top-left, top-right, bottom-right, bottom-left.
    std::vector<Vec2> corners() const;
    Bounds2D bounds() const override;

    // Fields: isTrigger, offset, size.
    void read(FieldReader& fields) override;
    void buildShapes(ShapeBuilder& shapes) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace eng
