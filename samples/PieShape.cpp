/*
 * Replaces a sprite's geometry with a triangle fan computed from the stored arc, segment count and
 * radius. The setters and read only store values; the shape changes when reshape runs, which
 * onCreate does once, so later changes need another call.
 */
#include "samples/PieShape.h"

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(PieShape);

void PieShape::setArc(float fromDegrees, float toDegrees) {
    from_ = fromDegrees;
    to_ = toDegrees;
}

void PieShape::reshape() {
    auto* r = getComponent<eng::SpriteRenderer>();
    if (!r || !r->sprite()) {
        eng::Log::warnOnce("pie:" + object().name(), "PieShape on '" + object().name() + "' has no sprite to reshape");
        return;
    }
    // The asset stays untouched: reshape a copy, as many renderers may share it.
    if (r->sprite() != own_) own_ = r->sprite()->copy();
    auto& sprite = own_;
    eng::Rect rect = sprite->rect();
    eng::Vec2 centre{rect.w * 0.5f, rect.h * 0.5f};
    float rx = centre.x * radius_, ry = centre.y * radius_;
    // Brings the sweep into (0, 360]: 350 to 10 gives -340, then 20, and equal angles give a full
    // circle.
    float sweep = std::fmod(to_ - from_, 360.0f);
    if (sweep <= 0) sweep += 360.0f;

    // 16-bit indices: the centre plus segments + 1 rim points.
    int n = segments_ > 2000 ? 2000 : segments_;
    std::vector<eng::Vec2> verts;
    std::vector<uint16_t> tris;
    verts.reserve(static_cast<size_t>(n) + 2);
    verts.push_back(centre);
    for (int i = 0; i <= n; ++i) {
        float a = (from_ + sweep * static_cast<float>(i) / static_cast<float>(n)) * eng::kDeg2Rad;
        verts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    for (int i = 0; i < n; ++i) {
        // Rim point i sits at index i + 1, after the centre. Two segments give the triangles (0,
        // 1, 2) and (0, 2, 3).
        tris.push_back(0);
        tris.push_back(static_cast<uint16_t>(i + 1));
        tris.push_back(static_cast<uint16_t>(i + 2));
    }
    sprite->setGeometry(verts, tris);
    r->setSprite(sprite);
}

void PieShape::read(eng::FieldReader& f) {
    f.read("fromAngle", from_);
    f.read("toAngle", to_);
    int n = segments_;
    // Goes through setSegments, whose minimum of 1 keeps reshape from dividing by zero.
    if (f.read("segments", n)) setSegments(n);
    if (f.read("radius", radius_)) radius_ = eng::clamp01(radius_);
}
