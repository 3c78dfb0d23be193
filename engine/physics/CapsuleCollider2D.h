#pragma once
// A capsule filling size() (local units) around offset(): a box with two half
// circles at the ends along direction(). The caps' diameter is the size
// across; when the size along is not longer than that, it is a circle.
#include "engine/physics/Collider.h"

namespace eng {

// Numbered as stored in data files.
enum class CapsuleDirection { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Capsule; }

    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection d);
    Bounds2D bounds() const override;

    // Fields: isTrigger, offset, size, direction (0 Vertical, 1 Horizontal).
    void read(FieldReader& fields) override;
    void buildShapes(ShapeBuilder& shapes) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace eng
