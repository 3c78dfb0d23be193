#pragma once
// Scenes for the light tests and benchmarks: a light object with a sprite,
// random stages of colliders around it, a receiver that records what it is
// told, and the brute-force reference (a dense fan of physics ray casts).
// No test framework in here, so the benchmarks can use it too.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/light/ILight2DReceiver.h"
#include "game/light/Light2DBase.h"
#include "game/light/Light2DSource.h"

namespace light_test {

using eng::Vec2;

// Records the notifications its object receives.
class LightProbe : public eng::Component, public Light2D::ILight2DReceiver {
public:
    void OnEnterLight2D(Light2D::Light2DBase& light) override {
        ++enters;
        lit = true;
        lastLight = &light;
    }
    void OnExitLight2D(Light2D::Light2DBase& light) override {
        ++exits;
        lit = false;
        lastLight = &light;
    }
    int enters = 0, exits = 0;
    bool lit = false;
    Light2D::Light2DBase* lastLight = nullptr;
};

// A 100×100 pixel texture-less sprite at 10 px per unit (10×10 units), pivot in the centre.
inline std::shared_ptr<eng::Sprite> lightSprite(int px = 100, float ppu = 10) {
    return eng::Sprite::create(eng::Texture::blank(px, px, "light"), {0.5f, 0.5f}, ppu);
}

struct LightSetup {
    float radius = 10;
    float angle = 360;
    float rotation = 0;
    int resolution = 64;
    int32_t layerMask = -1;
    bool sendEvents = true;
};

// A light on an object of its own, drawn by a sprite renderer.
inline Light2D::Light2DSource* makeLight(eng::World& world, Vec2 at, const LightSetup& s = {},
                                         std::shared_ptr<eng::Sprite> sprite = lightSprite()) {
    eng::SceneObject& o = world.createObject("Light");
    o.setPosition({at.x, at.y, 0});
    o.addComponent<eng::SpriteRenderer>()->setSprite(std::move(sprite));
    auto* light = o.addComponent<Light2D::Light2DSource>();
    light->properties().m_Radius = s.radius;
    light->properties().m_Angle = s.angle;
    light->properties().m_Rotation = s.rotation;
    light->properties().m_Resolution = s.resolution;
    light->properties().m_LayerMask = s.layerMask;
    light->sendEventMessage = s.sendEvents;
    return light;
}

inline eng::SceneObject& place(eng::World& world, const std::string& name, Vec2 at, float degrees = 0,
                               Vec2 scale = {1, 1}, int layer = 0) {
    eng::SceneObject& o = world.createObject(name);
    o.setPosition({at.x, at.y, 0});
    o.setRotation(degrees);
    o.setLocalScale({scale.x, scale.y, 1});
    o.setLayer(layer);
    return o;
}

inline eng::BoxCollider2D* addBox(eng::SceneObject& o, Vec2 size, Vec2 offset = {}) {
    auto* c = o.addComponent<eng::BoxCollider2D>();
    c->setSize(size);
    c->setOffset(offset);
    return c;
}
inline eng::CircleCollider2D* addCircle(eng::SceneObject& o, float r) {
    auto* c = o.addComponent<eng::CircleCollider2D>();
    c->setRadius(r);
    return c;
}
inline eng::PolygonCollider2D* addPolygon(eng::SceneObject& o, std::vector<Vec2> pts) {
    auto* c = o.addComponent<eng::PolygonCollider2D>();
    c->setPoints(std::move(pts));
    return c;
}
inline eng::EdgeCollider2D* addEdge(eng::SceneObject& o, std::vector<Vec2> pts) {
    auto* c = o.addComponent<eng::EdgeCollider2D>();
    c->setPoints(std::move(pts));
    return c;
}

struct StageMix {
    int boxes = 0, circles = 0, polygons = 0, edges = 0, capsules = 0;
    int total() const { return boxes + circles + polygons + edges + capsules; }
};

// Random colliders with random turns and (non-uniform) scales, placed in the
// ring between `clear` and `spread` around `center` (the light stays free);
// with `apart`, kept from overlapping as far as room allows; `size` scales
// them all. Every object carries a LightProbe.
inline std::vector<eng::Collider*> buildStage(eng::World& world, uint32_t seed, const StageMix& mix, Vec2 center,
                                              float spread, float clear = 0.8f, bool apart = false, float size = 1) {
    std::mt19937 rng(seed);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<eng::Collider*> out;
    struct Taken {
        Vec2 at;
        float r;
    };
    std::vector<Taken> taken;
    // `reach` bounds the shape around its object, before scaling.
    auto object = [&](const char* kind, float reach) -> eng::SceneObject& {
        Vec2 scale = Vec2{uni(0.6f, 1.4f), uni(0.6f, 1.4f)} * size;
        float r = reach * std::max(scale.x, scale.y);
        Vec2 at;
        for (int attempt = 0; attempt < 60; ++attempt) {
            float d = std::sqrt(uni(clear * clear, spread * spread)), a = uni(0, 2 * eng::kPi);
            at = center + Vec2{d * std::cos(a), d * std::sin(a)};
            bool free = !apart || std::none_of(taken.begin(), taken.end(),
                                               [&](const Taken& t) { return (t.at - at).length() < t.r + r; });
            if (free) break;
        }
        taken.push_back({at, r});
        auto& o = place(world, std::string(kind) + std::to_string(out.size()), at, uni(0, 360), scale);
        o.addComponent<LightProbe>();
        return o;
    };
    for (int i = 0; i < mix.boxes; ++i) {
        Vec2 size{uni(0.3f, 2.0f), uni(0.3f, 2.0f)};
        out.push_back(addBox(object("Box", size.length() * 0.5f), size));
    }
    for (int i = 0; i < mix.circles; ++i) {
        float r = uni(0.2f, 1.0f);
        out.push_back(addCircle(object("Circle", r), r));
    }
    for (int i = 0; i < mix.polygons; ++i) {
        // Convex (jittered n-gon) or a concave star, both simple.
        int n = 3 + static_cast<int>(rng() % 5);
        bool star = rng() % 2 == 0;
        std::vector<Vec2> pts;
        int count = star ? 2 * n : n;
        float size = uni(0.4f, 1.2f);
        for (int k = 0; k < count; ++k) {
            float a = 2 * eng::kPi * static_cast<float>(k) / static_cast<float>(count);
            float r = star && (k % 2) ? size * 0.45f : size * uni(0.85f, 1.0f);
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        out.push_back(addPolygon(object("Polygon", size), pts));
    }
    for (int i = 0; i < mix.edges; ++i) {
        std::vector<Vec2> pts;
        Vec2 p{uni(-1, 0), uni(-1, 1)};
        float reach = 0;
        for (int k = 0, n = 2 + static_cast<int>(rng() % 3); k < n; ++k) {
            pts.push_back(p);
            reach = std::max(reach, p.length());
            p += Vec2{uni(0.3f, 1.0f), uni(-0.8f, 0.8f)};
        }
        out.push_back(addEdge(object("Edge", reach), pts));
    }
    for (int i = 0; i < mix.capsules; ++i) {
        Vec2 size{uni(0.3f, 1.0f), uni(0.3f, 2.0f)};
        bool vertical = rng() % 2;
        auto* c = object("Capsule", std::max(size.x, size.y) * 0.5f).addComponent<eng::CapsuleCollider2D>();
        c->setSize(size);
        c->setDirection(vertical ? eng::CapsuleDirection::Vertical : eng::CapsuleDirection::Horizontal);
        out.push_back(c);
    }
    return out;
}

// Local angle -> world direction, as the light turns its rays.
inline Vec2 rayDirection(const eng::SceneObject& light, float rotate, float localAngle) {
    float r = (rotate + localAngle) * eng::kDeg2Rad;
    return light.transformDirection({std::cos(r), std::sin(r)});
}

// Twice-checked area of a star-shaped outline around `origin` (points in order).
inline double fanArea(Vec2 origin, const std::vector<Vec2>& pts, bool closed) {
    double a = 0;
    size_t n = pts.size();
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        Vec2 p = pts[i] - origin, q = pts[(i + 1) % n] - origin;
        a += 0.5 * (static_cast<double>(p.x) * q.y - static_cast<double>(p.y) * q.x);
    }
    return std::fabs(a);
}

struct FanReference {
    std::vector<eng::Collider*> colliders;  // sorted, each once
    std::vector<int> rays;                  // per collider, how many rays it stopped
    double area = 0;
};

// `rays` physics ray casts evenly over the light's cone (both edges for a
// cone), out to `radius`: what they hit and the area their ends enclose.
inline FanReference bruteForceFan(eng::PhysicsWorld& physics, const eng::SceneObject& light, float angle, float rotate,
                                  float radius, int32_t mask, int rays) {
    FanReference ref;
    bool full = angle >= 360;
    int count = full ? rays : rays + 1;
    float step = angle / static_cast<float>(rays);
    Vec2 origin = light.position().xy();
    std::vector<Vec2> ends;
    ends.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float a = 180 - angle * 0.5f + step * static_cast<float>(i);
        Vec2 d = rayDirection(light, rotate, a);
        eng::RaycastHit2D hit = physics.raycast(origin, d, radius, mask);
        if (hit) ref.colliders.push_back(hit.collider);
        ends.push_back(hit ? hit.point : origin + d.normalized() * radius);
    }
    std::sort(ref.colliders.begin(), ref.colliders.end());
    for (size_t i = 0; i < ref.colliders.size();) {
        size_t j = i;
        while (j < ref.colliders.size() && ref.colliders[j] == ref.colliders[i]) ++j;
        ref.rays.push_back(static_cast<int>(j - i));
        i = j;
    }
    ref.colliders.erase(std::unique(ref.colliders.begin(), ref.colliders.end()), ref.colliders.end());
    ref.area = fanArea(origin, ends, full);
    return ref;
}

// The light's own outline: its results in world space, in angle order.
inline std::vector<Vec2> litOutline(const Light2D::Light2DBase& light) {
    std::vector<Vec2> pts;
    for (const auto& r : light.updater().results()) pts.push_back(light.transform().transformPoint(r.localPosition));
    return pts;
}

}  // namespace light_test
