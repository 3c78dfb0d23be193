/*
 * Waits for a searching cat and a place in the camera's view, then starts the take-off, directly
 * or through the animator. OnFly swaps the looks, drops the collider and lifts the flying look.
 * Each sparrow also enters itself in a shared list for its lifetime, which Carries compares with
 * an object's chain of parents.
 */
#include "game/run/SparrowShelter.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/run/Cat.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(SparrowShelter);

namespace {
// Every sparrow that exists; a handful per level at most.
std::vector<const SparrowShelter*>& everySparrow() {
    // Being local to the function, the list is built on first use, before the first sparrow enters
    // it.
    static std::vector<const SparrowShelter*> all;
    return all;
}
}  // namespace

SparrowShelter::SparrowShelter() { everySparrow().push_back(this); }

// Without this, Carries would follow a pointer to a dead sparrow.
SparrowShelter::~SparrowShelter() { std::erase(everySparrow(), this); }

bool SparrowShelter::Carries(const eng::SceneObject& o) {
    const auto& all = everySparrow();
    if (all.empty()) return false;
    // A component is attached as soon as it is made, so each has its object here.
    for (const eng::SceneObject* p = &o; p; p = p->parent()) {
        for (const SparrowShelter* s : all) {
            // A sparrow marked for destruction stays listed until its destructor runs, but no
            // longer counts.
            if (&s->object() == p && !s->isDestroying()) return true;
        }
    }
    return false;
}

void SparrowShelter::read(eng::FieldReader& f) {
    f.readRef("waitTransform", waitTransform);
    f.readRef("flyTransform", flyTransform);
    f.readRef("collider2d", collider2d);
    f.readRef("shadow", shadow);
    f.readRef("animator", animator);
    std::vector<float> rect;
    if (f.read("cameraRect", rect)) {
        // A list of another length is reported and leaves cameraRect as it was.
        if (rect.size() == 4)
            cameraRect = {rect[0], rect[1], rect[2], rect[3]};
        else
            f.error("field 'cameraRect': expected [x, y, w, h]");
    }
}

void SparrowShelter::onCreate() {
    if (!collider2d) collider2d = eng::refTo(getComponent<eng::Collider>());
    mainCamera = eng::refTo(eng::Camera::main());
    if (eng::Animator* a = animator.get()) {
        // The handler holds a ref instead of `this`, so an event arriving after the sparrow is
        // gone does nothing.
        eng::Ref<SparrowShelter> self = ref<SparrowShelter>();
        flyEventHandler = a->addEventHandler("OnFly", [self](const eng::AnimationEvent&) {
            if (SparrowShelter* s = self.get()) s->OnFly();
        });
    }
}

void SparrowShelter::onUpdate() {
    if (isFlying) return;
    Cat* cat = Cat::Ins();
    if (!cat || !cat->IsSearching()) return;
    // Looked up again while the reference is empty, for instance when no main camera existed at
    // creation.
    if (!mainCamera) mainCamera = eng::refTo(eng::Camera::main());
    eng::Camera* cam = mainCamera.get();
    if (!cam) return;
    eng::Vec2 vp = cam->worldToViewport(object().position());
    if (!cameraRect.contains(vp)) return;
    // Set before the take-off, so later updates do not trigger it again while the animation runs
    // towards its event.
    isFlying = true;
    eng::Animator* a = animator.get();
    // Without an animation to carry the event, take off at once.
    if (a && a->controller() && a->hasParameter("Found"))
        a->setTrigger("Found");
    else
        OnFly();
}

void SparrowShelter::OnFly() {
    if (eng::SceneObject* s = shadow.get()) s->setActive(false);
    if (eng::SceneObject* w = waitTransform.get()) w->setActive(false);
    if (eng::Collider* c = collider2d.get()) {
        // Disabling takes it out of the physics world now; the component goes at the frame's end.
        c->setEnabled(false);
        world().destroy(c);
        collider2d.reset();
    }
    eng::SceneObject* fly = flyTransform.get();
    // The cover is already gone here; a bird without a flying look just has nothing to lift.
    if (!fly) return;
    fly->setActive(true);
    const float h = fly->position().y;
    eng::Ref<eng::SceneObject> target = fly->ref();
    // Should OnFly come twice, the earlier lift is stopped so that two of them do not both set the
    // height.
    TimedCallbacks::SafeStopSequence(*this, flight);
    flight = TimedCallbacks::CallLerp(*this, kFlyTime, [target, h](float t) {
        if (eng::SceneObject* o = target.get()) {
            eng::Vec3 p = o->position();
            // The square gives a slow start: 5 units up at t = 0.5 and 20 at t = 1. x and z come
            // from the current position, so other movement along them is kept.
            p.y = h + kFlyHeight * t * t;
            o->setPosition(p);
        }
    });
}
