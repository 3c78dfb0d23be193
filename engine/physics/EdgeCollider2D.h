#pragma once
// An open chain of line segments through points() (local space, moved by
// offset()). Segments are two-sided and have no inside: rays hit them from
// either side, and a point never lies in them.
#include "engine/physics/Collider.h"

namespace eng {

class EdgeCollider2D : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::EdgeChain; }

    // Offset not applied. Fewer than two distinct points make no shape.
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    Bounds2D bounds() const override;

    // Fields: isTrigger, offset, points.
    void read(FieldReader& fields) override;
    void buildShapes(ShapeBuilder& shapes) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
