#pragma once
// A real World stepped by the headless driver, one physics step per frame
// unless a test changes the frame time, with helpers to place colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/time/HeadlessDriver.h"

namespace physics_test {

// Writes down every trigger report its object receives.
class TriggerLog : public eng::Component {
public:
    struct Entry {
        char kind;  // 'E'nter, 'S'tay, e'X'it
        std::string other;
        unsigned long long step;
    };
    int count(char kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    std::string kinds() const {
        std::string s;
        for (auto& e : entries) s += e.kind;
        return s;
    }
    void onTriggerEnter(eng::Collider& o) override { add('E', o); }
    void onTriggerStay(eng::Collider& o) override { add('S', o); }
    void onTriggerExit(eng::Collider& o) override { add('X', o); }
    std::vector<Entry> entries;

private:
    void add(char k, eng::Collider& o) { entries.push_back({k, o.object().name(), world().time().fixedStepCount}); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    eng::World world;
    eng::HeadlessDriver driver{world, 0.02f};
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(world);

    eng::SceneObject& object(const std::string& name, eng::Vec2 pos = {}, int layer = 0) {
        eng::SceneObject& o = world.createObject(name);
        o.setPosition({pos.x, pos.y, 0});
        o.setLayer(layer);
        return o;
    }
    eng::BoxCollider2D* box(eng::SceneObject& o, eng::Vec2 size = {1, 1}, bool trigger = false) {
        auto* c = o.addComponent<eng::BoxCollider2D>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    eng::CircleCollider2D* circle(eng::SceneObject& o, float radius, bool trigger = false) {
        auto* c = o.addComponent<eng::CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return c;
    }
    eng::RigidBody2D* body(eng::SceneObject& o, eng::BodyType t) {
        auto* rb = o.addComponent<eng::RigidBody2D>();
        rb->setBodyType(t);
        return rb;
    }
    // A dynamic object with a trigger box and a log: the character that walks into areas.
    TriggerLog* walker(const std::string& name, eng::Vec2 pos) {
        eng::SceneObject& o = object(name, pos);
        body(o, eng::BodyType::Dynamic);
        box(o, {1, 1}, true);
        return o.addComponent<TriggerLog>();
    }
    unsigned long long steps() const { return world.time().fixedStepCount; }
};

}  // namespace physics_test
