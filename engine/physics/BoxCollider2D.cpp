/*
 * Turns a size and offset into one local box for the physics shapes, and into world bounds by
 * sending its four corners through the object's transform.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::setSize(Vec2 s) {
    size_ = s;
    geometryChanged();
}

std::vector<Vec2> BoxCollider2D::corners() const {
    // The half size keeps its sign: a size of (-2, 2) swaps left and right, which the min/max in
    // boundsOfLocal() evens out.
    Vec2 o = offset(), h = size_ * 0.5f;
    return {{o.x - h.x, o.y + h.y}, {o.x + h.x, o.y + h.y}, {o.x + h.x, o.y - h.y}, {o.x - h.x, o.y - h.y}};
}

Bounds2D BoxCollider2D::bounds() const { return boundsOfLocal(corners()); }

void BoxCollider2D::read(FieldReader& fields) {
    Collider::read(fields);
    fields.read("size", size_);
}

void BoxCollider2D::buildShapes(ShapeBuilder& shapes) const { shapes.addBox(offset(), size_); }

}  // namespace eng
