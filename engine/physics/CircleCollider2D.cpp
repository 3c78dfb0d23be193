/*
 * Supplies one circle to the physics shapes and works out its world bounds straight from the
 * transform, without going through outline points.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    geometryChanged();
}

Bounds2D CircleCollider2D::bounds() const {
    const Affine2& m = object().localToWorld();
    // The lengths of the transformed x and y axes, which rotation leaves alone: with scales 2 and
    // 3 and radius 0.5, d is 2 * 0.5 * 3 = 3.
    float scale = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
    float d = 2 * std::fabs(radius_) * scale;
    return {m.apply(offset()), {d, d}};
}

void CircleCollider2D::read(FieldReader& fields) {
    Collider::read(fields);
    fields.read("radius", radius_);
}

void CircleCollider2D::buildShapes(ShapeBuilder& shapes) const { shapes.addCircle(offset(), radius_); }

}  // namespace eng
