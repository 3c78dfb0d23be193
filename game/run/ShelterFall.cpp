/*
 * Runs a staggered fall as one coroutine per object on the owning component. Check reports a list
 * that is too short, while Start silently refuses one whose first two entries are not both there.
 * Otherwise Start works out the landing places and launches IeFall for each live object. Objects
 * and animators are held as refs, so one destroyed during the fall is passed over.
 */
#include "game/run/ShelterFall.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/run/Stage.h"
#include "game/timing/TimedCallbacks.h"

namespace {
// The fall of one object: a wait, then an accelerating drop, then "Landing".
eng::Routine IeFall(eng::Ref<eng::SceneObject> obj, eng::Ref<eng::Animator> animator, eng::Vec3 target, float delay,
                    float fallTime) {
    if (delay > 0) co_await eng::WaitSeconds{delay};
    eng::SceneObject* o = obj.get();
    if (!o) co_return;
    // Read after the delay, so a move made during the wait is taken into account.
    const eng::Vec3 start = o->localPosition();
    double t = 0;
    while (true) {
        // The square makes the drop accelerate: at half the time a quarter of the way is done. The
        // position is set before the end test, so the frame that reaches t = 1 still puts the
        // object on its target.
        float k = static_cast<float>(t * t);
        if (eng::SceneObject* cur = obj.get()) cur->setLocalPosition(start + (target - start) * k);
        if (t >= 1) break;
        co_await eng::NextFrame{};
        double step = eng::frameTime().deltaTime();
        // A step of 0 leaves t alone, so the fall waits while time stands still; a fallTime of 0
        // or less finishes at the first positive step.
        if (step > 0) t = fallTime > 0 ? std::min(1.0, t + step / fallTime) : 1.0;
    }
    if (eng::Animator* a = animator.get()) a->setTrigger("Landing");
}
}  // namespace

std::string ShelterFall::SourceOf(const eng::Component& owner) {
    // The object path up to the stage root (or the outermost object).
    const eng::SceneObject* o = &owner.object();
    std::string path = o->name();
    while (o->parent() && !o->getComponent<Stage>()) {
        o = o->parent();
        path = o->name() + "/" + path;
    }
    if (o->getComponent<Stage>()) {
        // Cuts off the root's name and the slash: "A/Roof/Sensor" under stage A becomes "Levels/A
        // (Roof/Sensor)". When the owner sits on the stage itself, min keeps the cut in range and
        // the inner part is empty.
        std::string inner = path.substr(std::min(path.size(), o->name().size() + 1));
        return "Levels/" + o->name() + " (" + inner + ")";
    }
    return path;
}

bool ShelterFall::Check(const eng::Component& owner, const std::vector<eng::Ref<eng::SceneObject>>& objects) {
    size_t live = 0;
    for (const auto& o : objects) live += o ? 1 : 0;
    if (live >= 2) return true;
    eng::Log::error("layout error in " + SourceOf(owner) + ": " + owner.typeName() +
                    " needs at least two falling objects in shelterArray; its fall is skipped");
    return false;
}

bool ShelterFall::Start(eng::Component& owner, const std::vector<eng::Ref<eng::SceneObject>>& objects,
                        const std::vector<eng::Ref<eng::Animator>>& animators, float fallTime, float fallDelay,
                        std::vector<SequenceHandle>* handles) {
    // A short list was reported when the layout was built.
    if (objects.size() < 2 || !objects[0] || !objects[1]) return false;
    // Taken before the routines move anything. Local heights 5 and 7 give d = 2 and landing
    // heights 0, 2, 4 and so on.
    const float d = objects[1]->localPosition().y - objects[0]->localPosition().y;
    for (size_t i = 0; i < objects.size(); ++i) {
        // A missing entry keeps its index, leaving a gap in both the stack and the timing.
        if (!objects[i]) continue;
        eng::Vec3 target{0, d * static_cast<float>(i), 0};
        eng::Ref<eng::Animator> anim = i < animators.size() ? animators[i] : eng::Ref<eng::Animator>();
        SequenceHandle h =
            owner.startRoutine(IeFall(objects[i], anim, target, fallDelay * static_cast<float>(i), fallTime));
        if (handles) handles->push_back(h);
    }
    return true;
}
