/*
 * Mirrors one scene object into Box2D: the world matrix is split into a pose for the body and a
 * leftover map for the fixtures, and solver motion is written back after a step. The constructor
 * settles type, pose and map before a collider is added, since rebuild reads shapeMap_. A
 * transform change only queues the body; sync does the work later. placedAt_ and placedAngle_ link
 * both directions: sync stores what it gave to Box2D, and afterStep measures motion against it.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

namespace {

// Box2D's broad phase breaks down on huge coordinates long before infinity.
constexpr float kMaxCoordinate = 1e7f;

bool usable(const Affine2& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
        if (!std::isfinite(v)) return false;
    }
    return std::fabs(m.tx) < kMaxCoordinate && std::fabs(m.ty) < kMaxCoordinate;
}

// The tolerance grows with the size of x: about 2e-6 at 1, about 1e-4 at 100. It absorbs the
// rounding left by unrotating a matrix.
bool near(float x, float y) { return std::fabs(x - y) <= 1e-6f * (1.0f + std::fabs(x)); }

bool nearMap(const Affine2& m, const Affine2& n) {
    return near(m.a, n.a) && near(m.b, n.b) && near(m.c, n.c) && near(m.d, n.d);
}

bool destroyingInHierarchy(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        if (o->isDestroying()) return true;
    }
    return false;
}

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

PhysicsBody::PhysicsBody(b2World& world, SceneObject& obj, std::vector<PhysicsBody*>& moved)
    : world_(world), moved_(moved), object_(&obj), objectLife_(obj.lifeToken()) {
    b2BodyDef def;
    def.type = b2_staticBody;
    // Sleeping bodies stop updating their contacts, and a stage that moves by
    // teleporting never wakes a resting character: stay would stop.
    def.allowSleep = false;
    body_ = world_.CreateBody(&def);
    layer_ = obj.layer();
    resolveType();
    sync(true);
    object_->setTransformListener(this);
}

PhysicsBody::~PhysicsBody() {
    // An object freed without its life cycle (never expected) must not be touched.
    if (objectLife_->alive && object_->transformListener() == this) object_->setTransformListener(nullptr);
    // DestroyBody frees the fixtures as well, so the colliders must drop their pointers to them
    // and to this body first.
    for (Collider* c : colliders_) {
        c->fixtures_.clear();
        c->hasShape_ = false;
        c->body_ = nullptr;
    }
    world_.DestroyBody(body_);
}

void PhysicsBody::add(Collider& c) {
    colliders_.push_back(&c);
    c.body_ = this;
    rebuild(c);
}

void PhysicsBody::remove(Collider& c) {
    for (b2Fixture* f : c.fixtures_) body_->DestroyFixture(f);
    c.fixtures_.clear();
    c.hasShape_ = false;
    c.body_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

void PhysicsBody::rebuild(Collider& c) {
    for (b2Fixture* f : c.fixtures_) body_->DestroyFixture(f);
    c.fixtures_.clear();

    ShapeBuilder shapes(shapeMap_);
    c.buildShapes(shapes);
    b2FixtureDef def;
    def.isSensor = c.isTrigger();
    def.density = 1;
    def.friction = 0.2f;
    // The contact filter and the queries cast this pointer back to the collider, so a fixture must
    // not outlive it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto make = [&](const b2Shape& s) {
        def.shape = &s;
        c.fixtures_.push_back(body_->CreateFixture(&def));
    };
    for (auto& s : shapes.polygons()) make(s);
    for (auto& s : shapes.circles()) make(s);
    for (auto& s : shapes.edges()) make(s);
    c.hasShape_ = !c.fixtures_.empty();

    // An object scaled to zero (a pop-in animation) is not bad data.
    bool scaled = shapeMap_.det() != 0.0f;
    if (scaled && shapes.rejected() > 0 && !c.warned_) {
        c.warned_ = true;
        Log::warn(c.typeName() + " on '" + object_->name() + "': " +
                  (c.hasShape_ ? "part of the outline is degenerate or crosses itself; the rest was kept"
                               : "geometry makes no shape"));
    }
}

void PhysicsBody::sync(bool force) {
    uint32_t v = object_->transformVersion();
    if (!force && v == version_) return;
    // Recorded before the check below, so a bad transform is looked at once per change and not on
    // each unforced call.
    version_ = v;
    const Affine2& m = object_->localToWorld();
    if (!usable(m)) {
        if (finite_)
            Log::warnOnce("physics.nan." + object_->name(),
                          "object '" + object_->name() +
                              "' has a non-finite or huge transform; its colliders leave the physics world");
        finite_ = false;
        applyEnabled();
        return;
    }
    finite_ = true;
    // Box2D bodies carry position and rotation only; the rest goes into the shapes.
    // A body carried along by a scrolling parent keeps its rotation and scale:
    // the angle and shapes worked out from them last time still hold.
    // Bits, not values: atan2 tells -0 from +0.
    const float linear[4] = {m.a, m.b, m.c, m.d};
    // linear_ starts as NaN, which no usable matrix contains, so the first usable transform takes
    // this branch.
    if (std::memcmp(linear, linear_, sizeof linear) != 0) {
        std::memcpy(linear_, linear, sizeof linear);
        // atan2 gives the direction of the object's x axis. Scale 2 turned by 90 degrees has a =
        // 0, b = 2, c = -2, d = 0: the angle is pi/2 and the unrotated map is a plain scale, a = d
        // = 2.
        linearAngle_ = std::atan2(m.b, m.a);
        Affine2 unrotate = Affine2::trs({0, 0}, -linearAngle_ * kRad2Deg, {1, 1});
        Affine2 map = unrotate * Affine2{m.a, m.b, m.c, m.d, 0, 0};
        map.tx = map.ty = 0;
        // Pure rotation changes the angle but leaves this map equal up to rounding, so the
        // fixtures and their contacts survive it.
        if (!nearMap(map, shapeMap_)) {
            shapeMap_ = map;
            for (Collider* c : colliders_) rebuild(*c);
        }
    }
    const float angle = linearAngle_;
    b2Vec2 p(m.tx, m.ty);
    if (!(p == placedAt_) || angle != placedAngle_ || force) {
        body_->SetTransform(p, angle);
        placedAt_ = p;
        placedAngle_ = angle;
    }
    applyEnabled();
}

// Further changes before the next sync find the slot taken and return. The slot also lets the
// PhysicsWorld null this entry if the body is removed while queued.
void PhysicsBody::transformChanged(SceneObject&) {
    if (movedSlot >= 0) return;
    movedSlot = static_cast<long>(moved_.size());
    moved_.push_back(this);
}

void PhysicsBody::refresh() {
    excluded_ = destroyingInHierarchy(*object_);
    if (object_->layer() != layer_) {
        layer_ = object_->layer();
        refilter();
    }
    applyEnabled();
}

void PhysicsBody::refilter() {
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    pairSearchThisStep();
}

void PhysicsBody::pairSearchThisStep() {
    // Refilter and SetType leave new pairs to the broad phase pass at the end
    // of the next step, one step late; SetTransform asks for the pass at its start.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
}

void PhysicsBody::applyEnabled() {
    bool want = live();
    // SetEnabled adds or removes the body's broad phase proxies and drops its contacts when
    // disabling, so it is called only when the state differs.
    if (body_->IsEnabled() != want) body_->SetEnabled(want);
}

// The nearest active RigidBody2D wins: the break ends the component loop, and the set pointer ends
// the walk up the parents.
void PhysicsBody::resolveType() {
    rigidBody_ = nullptr;
    for (SceneObject* o = object_; o && !rigidBody_; o = o->parent()) {
        for (auto& comp : o->components()) {
            auto* rb = dynamic_cast<RigidBody2D*>(comp.get());
            if (rb && rb->isActiveAndEnabled() && !rb->isDestroying()) {
                rigidBody_ = rb;
                break;
            }
        }
    }
    b2BodyType type = rigidBody_ ? toBox2d(rigidBody_->bodyType()) : b2_staticBody;
    if (body_->GetType() != type) {
        body_->SetType(type);
        pairSearchThisStep();
    }
    body_->SetGravityScale(rigidBody_ ? rigidBody_->gravityScale() : 1.0f);
}

void PhysicsBody::afterStep() {
    // A body whose RigidBody2D sits on an ancestor does not write to its object; only the object
    // that holds it follows the solver.
    if (!rigidBody_ || &rigidBody_->object() != object_ || body_->GetType() != b2_dynamicBody || !live()) return;
    b2Vec2 p = body_->GetPosition();
    float a = body_->GetAngle();
    if (p == placedAt_ && a == placedAngle_) return;
    Vec3 wp = object_->position();
    // Adds the solver's displacement, not its position: placed at x = 5 and solved to 5.2, the
    // object moves by 0.2 and keeps its z. The turn is added the same way, from radians to
    // degrees.
    object_->setPosition({wp.x + (p.x - placedAt_.x), wp.y + (p.y - placedAt_.y), wp.z});
    if (a != placedAngle_) object_->setRotation(object_->rotation() + (a - placedAngle_) * kRad2Deg);
    placedAt_ = p;
    placedAngle_ = a;
    // Read after the setters, so the next sync finds the version equal and does not take the
    // solver's own motion for a move from outside.
    version_ = object_->transformVersion();
}

}  // namespace eng
