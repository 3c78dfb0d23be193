#pragma once
// One or more closed outlines (paths) in local space, each a solid shape;
// offset() moves them all. Any simple outline works, convex or not: Box2D
// only takes convex pieces of up to 8 vertices, so concave or longer outlines
// are split into pieces. A path that crosses itself becomes its convex hull.
#include "engine/physics/Collider.h"

namespace eng {

class PolygonCollider2D : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Polygon; }

    // The first path (empty when there is none), offset not applied.
    const std::vector<Vec2>& points() const;
    void setPoints(std::vector<Vec2> points);  // one path
    size_t pathCount() const { return paths_.size(); }
    const std::vector<Vec2>& path(size_t i) const { return paths_[i]; }
    void setPaths(std::vector<std::vector<Vec2>> paths);
    Bounds2D bounds() const override;

    // Fields: isTrigger, offset, points ([[x, y], ...]) or paths ([[[x, y], ...], ...]).
    void read(FieldReader& fields) override;
    void buildShapes(ShapeBuilder& shapes) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace eng
