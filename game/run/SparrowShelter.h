#pragma once
// A bird the girl can hide behind until the cat looks: while the cat
// searches and the bird is inside cameraRect of the main camera's viewport,
// it takes off ("Found"); its animation event calls OnFly, which removes its
// collider so it covers nothing any more.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/run/Shelter.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Animator;
class Camera;
class Collider;
class SceneObject;
}  // namespace eng

class SparrowShelter : public Shelter {
public:
    eng::Ref<eng::SceneObject> waitTransform;  // the waiting look
    eng::Ref<eng::SceneObject> flyTransform;   // the flying look
    eng::Ref<eng::Collider> collider2d;        // this object's collider when not set
    eng::Ref<eng::SceneObject> shadow;
    eng::Ref<eng::Animator> animator;  // trigger "Found"; its event calls OnFly
    eng::Rect cameraRect{0, 0, 1, 1};  // viewport units, bottom-left origin
    eng::Ref<eng::Camera> mainCamera;  // taken when created
    bool isFlying = false;

    SparrowShelter();
    ~SparrowShelter() override;
    SparrowShelter(const SparrowShelter&) = delete;
    SparrowShelter& operator=(const SparrowShelter&) = delete;

    // Whether `o` or one of its parents carries a sparrow that is not being
    // destroyed (what getComponentInParent<SparrowShelter>() finds), without
    // searching their components: light and cover checks ask it per ray hit.
    static bool Carries(const eng::SceneObject& o);

    static constexpr float kFlyHeight = 20;
    static constexpr float kFlyTime = 1;

    void OnFly();

    // Fields: waitTransform, flyTransform, collider2d, shadow, animator
    // (object paths), cameraRect ([x, y, w, h]).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onUpdate() override;

private:
    SequenceHandle flight;
    int flyEventHandler = 0;
};
