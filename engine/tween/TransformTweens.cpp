/*
 * Builds tweens that read and write one scene object's position, scale or z rotation. The builders
 * pass a getter and a setter to objectTween(), which guards both with a Ref and registers the
 * tween through Tween::to; rotations add a hook that picks the shorter way round. The shake brings
 * its own core and goes through Tween::adopt instead.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TweenSystem.h"

namespace eng {
namespace {

// Angle difference in (-180, 180].
float deltaAngle(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // is enough: 350 to 10 gives -340, then 20. A half turn comes out as +180 in both directions.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

template <class T, class Get, class Set>
Tween objectTween(SceneObject& obj, Get get, Set set, T end, float duration) {
    // The lambdas hold a Ref because the tween can outlive the object. Once the Ref tests false,
    // the getter yields T{} and the setter does nothing.
    Ref<SceneObject> ref = obj.ref();
    return Tween::to(
        ref, [ref, get]() { return ref ? get(*ref) : T{}; },
        [ref, set](const T& v) {
            if (ref) set(*ref, v);
        },
        end, duration);
}

Tween rotation(SceneObject& obj, float degrees, float duration, RotateMode mode, bool local) {
    Tween t = local ? objectTween(
                          obj, [](SceneObject& o) { return o.localRotation(); },
                          [](SceneObject& o, float v) { o.setLocalRotation(v); }, degrees, duration)
                    : objectTween(
                          obj, [](SceneObject& o) { return o.rotation(); },
                          [](SceneObject& o, float v) { o.setRotation(v); }, degrees, duration);
    if (mode == RotateMode::Fast) {
        // The cast holds because both branches above pass a float end value. The hook keeps a
        // plain pointer since it is stored in that same core; a shared_ptr would form a cycle and
        // keep the core alive for good.
        if (auto* core = static_cast<TweenerCore<float>*>(t.core())) {
            // Relative ends are offsets already; the shorter way applies to absolute ones.
            core->fixValues = [core](float& start, float& end) {
                // From 350 to 10 the end becomes 370, so the value runs up 20 degrees instead of
                // back 340. The end may therefore lie outside 0 to 360.
                if (!core->relative) end = start + deltaAngle(start, end);
            };
        }
    }
    return t;
}

}  // namespace

Tween moveTo(SceneObject& obj, Vec3 end, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.position(); }, [](SceneObject& o, Vec3 v) { o.setPosition(v); }, end,
        duration);
}

Tween moveXTo(SceneObject& obj, float x, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.position().x; },
        [](SceneObject& o, float v) {
            // The position is read afresh on each write, so y and z keep what other code or a
            // parallel moveYTo gave them.
            Vec3 p = o.position();
            p.x = v;
            o.setPosition(p);
        },
        x, duration);
}

Tween moveYTo(SceneObject& obj, float y, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.position().y; },
        [](SceneObject& o, float v) {
            Vec3 p = o.position();
            p.y = v;
            o.setPosition(p);
        },
        y, duration);
}

Tween localMoveTo(SceneObject& obj, Vec3 end, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.localPosition(); }, [](SceneObject& o, Vec3 v) { o.setLocalPosition(v); },
        end, duration);
}

Tween localMoveXTo(SceneObject& obj, float x, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.localPosition().x; },
        [](SceneObject& o, float v) {
            Vec3 p = o.localPosition();
            p.x = v;
            o.setLocalPosition(p);
        },
        x, duration);
}

Tween localMoveYTo(SceneObject& obj, float y, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.localPosition().y; },
        [](SceneObject& o, float v) {
            Vec3 p = o.localPosition();
            p.y = v;
            o.setLocalPosition(p);
        },
        y, duration);
}

Tween scaleTo(SceneObject& obj, Vec3 end, float duration) {
    return objectTween(
        obj, [](SceneObject& o) { return o.localScale(); }, [](SceneObject& o, Vec3 v) { o.setLocalScale(v); }, end,
        duration);
}

Tween scaleTo(SceneObject& obj, float uniform, float duration) {
    return scaleTo(obj, Vec3{uniform, uniform, uniform}, duration);
}

Tween rotateTo(SceneObject& obj, float degrees, float duration, RotateMode mode) {
    return rotation(obj, degrees, duration, mode, false);
}

Tween localRotateTo(SceneObject& obj, float degrees, float duration, RotateMode mode) {
    return rotation(obj, degrees, duration, mode, true);
}

Tween shakeRotation(SceneObject& obj, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    TweenSystem* sys = TweenSystem::current();
    // The generator is only lent to the constructor: ShakeTweener has no member that holds it, so
    // this local may end with the call. It serves when there is no tween system, in which case
    // adopt() marks the shake killed.
    Pcg32 fallback;
    Pcg32& rng = sys ? sys->random() : fallback;
    return Tween::adopt(
        std::make_shared<ShakeTweener>(obj.ref(), duration, strength, vibrato, randomness, fadeOut, rng));
}

// Matches on the object's address, the id that setTarget stores. Tweens nested in a sequence are
// skipped and not counted.
int killTweensOf(const SceneObject& obj, bool complete) {
    TweenSystem* sys = TweenSystem::current();
    return sys ? sys->killTweensOf(&obj, complete) : 0;
}

}  // namespace eng
