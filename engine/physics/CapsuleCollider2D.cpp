/*
 * Builds a capsule from a box and two circles, or from a single circle when there is no straight
 * part between the caps. The bounds use the same across and along measures, so they enclose what
 * buildShapes() adds, and both setters pass through geometryChanged().
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::setSize(Vec2 s) {
    size_ = s;
    geometryChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection d) {
    direction_ = d;
    geometryChanged();
}

Bounds2D CapsuleCollider2D::bounds() const {
    bool vertical = direction_ == CapsuleDirection::Vertical;
    float across = std::fabs(vertical ? size_.x : size_.y);
    // Raised to at least the width, to match the circle made for short capsules: a vertical size
    // of (2, 1) gives 2 by 2.
    float along = std::max(std::fabs(vertical ? size_.y : size_.x), across);
    Vec2 h = vertical ? Vec2{across, along} * 0.5f : Vec2{along, across} * 0.5f;
    Vec2 o = offset();
    return boundsOfLocal({o - h, o + h, {o.x - h.x, o.y + h.y}, {o.x + h.x, o.y - h.y}});
}

void CapsuleCollider2D::read(FieldReader& fields) {
    Collider::read(fields);
    fields.read("size", size_);
    int d = static_cast<int>(direction_);
    if (fields.read("direction", d)) {
        // An out-of-range number is reported and the previous direction stays.
        if (d != 0 && d != 1)
            fields.error("field 'direction': expected 0 (Vertical) or 1 (Horizontal)");
        else
            direction_ = static_cast<CapsuleDirection>(d);
    }
}

void CapsuleCollider2D::buildShapes(ShapeBuilder& shapes) const {
    bool vertical = direction_ == CapsuleDirection::Vertical;
    float across = std::fabs(vertical ? size_.x : size_.y);
    float along = std::fabs(vertical ? size_.y : size_.x);
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    float straight = along - across;
    // Written as a negation so that a NaN length also ends here, since comparing with NaN is
    // false.
    if (!(straight > 0)) {
        shapes.addCircle(offset(), across * 0.5f);
        return;
    }
    // A vertical size of (1, 3) gives a 1 by 2 box and circles of radius 0.5 centred 1 above and
    // below, reaching 1.5 each way.
    Vec2 boxSize = vertical ? Vec2{across, straight} : Vec2{straight, across};
    shapes.addBox(offset(), boxSize);
    shapes.addCircle(offset() + axis * (straight * 0.5f), across * 0.5f);
    shapes.addCircle(offset() - axis * (straight * 0.5f), across * 0.5f);
}

}  // namespace eng
