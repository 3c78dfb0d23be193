#pragma once
// The player's character. She stands at the horizontal origin while the
// stage moves toward her; this component keeps her own state: running or
// sitting, her speed factors and where they come from (floors, the speed-up
// prop), her sounds and effects, her stage contacts (coins, the present, cat
// and dog triggers, floors), the in-the-light flag, invincibility and her
// look (the avatar under avatarPivot).
//
// Her object carries a dynamic RigidBody2D without gravity and a trigger box
// on the Girl layer: the box is what the cat's event light sees, so it
// shrinks to the sitting size while she sits (shelters hide a sitting girl).
// Trigger contacts are handled on every physics step while they last.
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/light/ILight2DReceiver.h"
#include "game/run/GirlEffectState.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class BoxCollider2D;
class ParticleSystem;
class Template;
}  // namespace eng

class IAnimalManager;
class GirlMono;
class SwitchFloor;
struct SkinData;

class Girl : public eng::Component, public Light2D::ILight2DReceiver {
public:
    using PresentAction = std::function<void(eng::Vec3)>;

    // ---- set in the template
    std::shared_ptr<eng::Template> coinEffect;          // created at a coin pick-up
    std::shared_ptr<eng::Template> avatarChangeEffect;  // created when a skin is won (isGacha)
    std::shared_ptr<eng::Template> presentEffect;       // created at the present pick-up
    eng::Ref<eng::SceneObject> avatarPivot;
    eng::Ref<eng::ParticleSystem> dashEffect;
    eng::Ref<eng::ParticleSystem> defaultRunningEffect;
    eng::Ref<eng::ParticleSystem> slowRunningEffect;
    eng::Ref<eng::ParticleSystem> slipRunningEffect;
    eng::Ref<eng::BoxCollider2D> bodyCollider;  // the box on this object when not set
    eng::Vec2 standSize{0.7f, 1.5f}, standOffset{0, 0.8f};
    eng::Vec2 sitSize{0.8f, 0.8f}, sitOffset{0, 0.45f};

    // ---- state
    IAnimalManager* animalManager = nullptr;  // not owned: the run controller or the home screen
    eng::Ref<eng::Animator> animator;         // the current avatar's
    int stage = 0;
    bool isBeganRun = false;
    bool isBeFounding = false;
    bool isRunning = false;
    float floorMoveSpeed = 0;
    bool isSlipping = false;
    float moveSpeedMagnification = 1;
    bool isFound = false;
    SequenceHandle dashHandle;
    SequenceHandle propFastHandle;
    eng::Ref<SwitchFloor> switchFloor;
    PresentAction getPresentBoxAction;
    bool runSEBlinker = true;
    eng::Ref<GirlMono> girlMono;
    bool isInvincible = false;

    bool IsBeFounding() const { return isBeFounding; }
    bool IsRunning() const { return isRunning; }
    float FloorMoveSpeed() const { return floorMoveSpeed; }
    bool IsSlipping() const { return isSlipping; }
    float MoveSpeedMagnification() const { return moveSpeedMagnification; }
    bool IsDash() const { return dashHandle.running(); }
    bool IsPropFast() const { return propFastHandle.running(); }
    ::GirlEffectState GirlEffectState() const;

    // ---- driven by the run controllers and the home screen
    void Initialize(IAnimalManager* animalManager, int stage, PresentAction getPresentBoxAction);
    void BeginRun();
    // Sits down (and presses the switch floor she stands on, if any).
    void Hide();
    void Found();
    void Goal();
    // After a revival: back from the found pose, then sitting.
    void Continue();
    // The speed-up prop: faster by speedMulti and invincible for `duration` s.
    void ShowPropFast(float speedMulti, float duration);
    // Dresses her in the record's worn girl skin, without the change effect.
    void ChangeAvatar();
    void ChangeAvatar(const SkinData& avatarData, bool isGacha);

    // The footstep (the avatar's animation event 2).
    void PlayRunSE();
    void ShowRunningEffect();
    void HideRunningEffect();
    void RefreshRunningEffect();
    // Every floor effect back to normal (part of being found).
    void ResetFloorEffects();

    void OnEnterLight2D(Light2D::Light2DBase& light) override;
    void OnExitLight2D(Light2D::Light2DBase& light) override;

    // Fields: coinEffect, avatarChangeEffect, presentEffect (template paths),
    // avatarPivot, dashEffect, defaultRunningEffect, slowRunningEffect,
    // slipRunningEffect, bodyCollider (object paths), standSize, standOffset,
    // sitSize, sitOffset.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    // The floor part of a contact; false when the contact ends there.
    bool HandleFloor(eng::SceneObject& area);
    void LeaveFloor(eng::SceneObject& area);
    void PressSwitchFloor();
    void PlayDashEffect();
    void StopDashEffect();
    void StartDash(float magnification, float time);
    void EndDash();
    void EndPropFast();
    void SetAnimatorSpeed(float speed);
    void SetPose(bool sitting);
    void PickUpCoin(eng::SceneObject& coinObject);
    void PickUpPresent(eng::SceneObject& present);
    void SpawnEffect(const std::shared_ptr<eng::Template>& effect, eng::Vec3 at);
    static void Vibrate(bool strong);
};
