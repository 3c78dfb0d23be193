/*
 * Keeps the outlines in local space exactly as they were set or read, and adds offset() only when
 * they are used, in bounds() and buildShapes(). The setters finish with geometryChanged().
 * Repairing, splitting and rejecting outlines is left to ShapeBuilder.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

const std::vector<Vec2>& PolygonCollider2D::points() const {
    // Static, so the returned reference stays valid when there is no path to refer to.
    static const std::vector<Vec2> kNone;
    return paths_.empty() ? kNone : paths_.front();
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    paths_.clear();
    paths_.push_back(std::move(points));
    geometryChanged();
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    geometryChanged();
}

Bounds2D PolygonCollider2D::bounds() const {
    std::vector<Vec2> all;
    for (auto& p : paths_) {
        for (Vec2 v : p) all.push_back(v + offset());
    }
    return boundsOfLocal(all);
}

void PolygonCollider2D::read(FieldReader& fields) {
    Collider::read(fields);
    std::vector<Vec2> pts;
    // Handled before "paths": when a file has both fields and "paths" is well formed, it replaces
    // this single path.
    if (fields.read("points", pts)) paths_ = {pts};
    nlohmann::json paths;
    if (!fields.readJson("paths", paths)) return;
    std::vector<std::vector<Vec2>> out;
    // The first bad element clears ok and ends both loops. Points gather in a local list, so after
    // an error paths_ is still what it was before "paths" was looked at.
    bool ok = paths.is_array();
    for (size_t i = 0; ok && i < paths.size(); ++i) {
        ok = paths[i].is_array();
        out.emplace_back();
        for (size_t k = 0; ok && k < paths[i].size(); ++k) {
            const auto& v = paths[i][k];
            ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
            if (ok) out.back().push_back({v[0].get<float>(), v[1].get<float>()});
        }
    }
    if (!ok) {
        fields.error("field 'paths': expected an array of arrays of [x, y]");
        return;
    }
    paths_ = std::move(out);
}

void PolygonCollider2D::buildShapes(ShapeBuilder& shapes) const {
    std::vector<Vec2> pts;
    for (auto& p : paths_) {
        pts.clear();
        for (Vec2 v : p) pts.push_back(v + offset());
        shapes.addPolygon(pts);
    }
}

}  // namespace eng
