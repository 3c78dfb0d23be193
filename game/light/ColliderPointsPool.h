#pragma once
// Outline points of polygon and edge colliders, read from the collider the
// first time a light meets it and kept for the rest of the program, keyed by
// the collider's instance id (never reused). An outline that changes later
// keeps its first shape here; corner rays aim at the cached points.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class EdgeCollider2D;
class PolygonCollider2D;
}  // namespace eng

namespace Light2D {

class ColliderPointsPool {
public:
    // The edge chain's points (collider space, offset not applied).
    const std::vector<eng::Vec2>& Get(const eng::EdgeCollider2D& collider);
    // The polygon's first path (collider space, offset not applied).
    const std::vector<eng::Vec2>& Get(const eng::PolygonCollider2D& collider);

    size_t size() const { return m_Points.size(); }

private:
    std::unordered_map<int, std::vector<eng::Vec2>> m_Points;
};

}  // namespace Light2D
