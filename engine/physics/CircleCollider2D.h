#pragma once
// A circle centred on offset(). Under a non-uniform scale it stays a circle,
// scaled by the larger of the two scale factors.
#include "engine/physics/Collider.h"

namespace eng {

class CircleCollider2D : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Circle; }

    // Local units; a negative radius counts as its size, zero makes no shape.
    float radius() const { return radius_; }
    void setRadius(float r);
    // World centre, and the world diameter as both sides.
    Bounds2D bounds() const override;

    // Fields: isTrigger, offset, radius.
    void read(FieldReader& fields) override;
    void buildShapes(ShapeBuilder& shapes) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
