/*
 * Decides whether the sitting girl is in shadow by casting rays from the lamp to eight points
 * around her outline, and measures how far she can shift and stay hidden. HiddenStretch repeats
 * the Hidden test at shifted places, so both follow the same ray rules.
 */
#include "game/run/CoverMeter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/run/GameLayers.h"
#include "game/run/SparrowShelter.h"

bool CoverMeter::Hidden(eng::Vec2 feet, eng::Vec2 lamp, float radius) const {
    const eng::Vec2 c{feet.x + sitOffset_.x, feet.y + sitOffset_.y};
    const eng::Vec2 h = sitSize_ * 0.5f;
    // A little outside her outline: the light's own rays find its very edge.
    const float out = 0.05f;
    // The bottom edge is raised by 0.02 instead of pushed outwards. With the default outline and
    // feet at (0, 0), x runs from -0.305 to 0.545 and y from 0.015 to 1.095, so the lowest points
    // stay just above her feet.
    const float x0 = c.x - h.x - out, x1 = c.x + h.x + out, y0 = c.y - h.y + 0.02f, y1 = c.y + h.y + out;
    const float xm = (x0 + x1) * 0.5f, ym = (y0 + y1) * 0.5f;
    const eng::Vec2 points[8] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {xm, y1}, {x0, ym}, {x1, ym}, {xm, ym}};
    const int32_t mask = eng::layerBit(GameLayers::Shelter);
    for (eng::Vec2 p : points) {
        eng::Vec2 d = p - lamp;
        const float dist = std::hypot(d.x, d.y);
        if (dist > radius) continue;  // out of the beam's reach
        eng::Vec2 dir{d.x / dist, d.y / dist};
        eng::Vec2 start = lamp;
        float left = dist;
        bool blocked = false;
        // A ray passes at most four ignored colliders; if the hops run out, the point counts as
        // lit.
        for (int hop = 0; hop < 4 && left > 0.01f; ++hop) {
            eng::RaycastHit2D hit = physics_.raycast(start, dir, left, mask);
            // A hit within 0.01 of the end counts as reaching the point, not as cover.
            if (!hit || hit.distance >= left - 0.01f) break;
            eng::SceneObject* o = &hit.collider->object();
            if (hit.collider->isTrigger() || SparrowShelter::Carries(*o)) {
                // Restarts just past the ignored collider and shortens the rest to match, so the
                // ray still ends at the same point.
                start = {hit.point.x + dir.x * 0.02f, hit.point.y + dir.y * 0.02f};
                left -= hit.distance + 0.02f;
                continue;
            }
            blocked = true;
            break;
        }
        // One lit point is enough to expose her.
        if (!blocked) return false;
    }
    return true;
}

CoverMeter::Stretch CoverMeter::HiddenStretch(eng::Vec2 feet, eng::Vec2 lamp, float span, float step,
                                              float radius) const {
    Stretch s;
    if (!Hidden(feet, lamp, radius)) return s;
    auto at = [&](float d) { return Hidden({feet.x + d, feet.y}, {lamp.x + d, lamp.y}, radius); };
    // Each side is walked until the first lit step, so another shadow beyond a gap is not counted.
    // The span is checked before stepping, so an end can pass it by less than one step.
    float lo = 0, hi = 0;
    while (lo > -span && at(lo - step)) lo -= step;
    while (hi < span && at(hi + step)) hi += step;
    s.from = lo;
    s.to = hi;
    return s;
}
