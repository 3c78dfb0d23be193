/*
 * Copies a collider's points into one map on first request and answers later requests from it; the
 * returned references stay valid as the map grows, because rehashing an unordered_map does not
 * move its elements.
 */
#include "game/light/ColliderPointsPool.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Light2D {

const std::vector<eng::Vec2>& ColliderPointsPool::Get(const eng::EdgeCollider2D& collider) {
    auto it = m_Points.find(collider.instanceId());
    if (it == m_Points.end()) it = m_Points.emplace(collider.instanceId(), collider.points()).first;
    return it->second;
}

const std::vector<eng::Vec2>& ColliderPointsPool::Get(const eng::PolygonCollider2D& collider) {
    auto it = m_Points.find(collider.instanceId());
    if (it == m_Points.end()) it = m_Points.emplace(collider.instanceId(), collider.points()).first;
    return it->second;
}

}  // namespace Light2D
