/*
 * Keeps a chain of points without the offset and adds the offset to a copy whenever bounds or
 * physics edges are needed, so changing the offset never alters the stored points.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    geometryChanged();
}

Bounds2D EdgeCollider2D::bounds() const {
    std::vector<Vec2> pts;
    for (Vec2 p : points_) pts.push_back(p + offset());
    // With no points this yields a zero-size box at the object's position.
    return boundsOfLocal(pts);
}

void EdgeCollider2D::read(FieldReader& fields) {
    Collider::read(fields);
    fields.read("points", points_);
}

void EdgeCollider2D::buildShapes(ShapeBuilder& shapes) const {
    std::vector<Vec2> pts;
    for (Vec2 p : points_) pts.push_back(p + offset());
    shapes.addEdges(pts);
}

}  // namespace eng
