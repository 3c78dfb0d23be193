#include "game/run/Girl.h"

#include <string>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/economy/CoinManager.h"
#include "game/run/BeltConveyorFloor.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/CatCancelTrigger.h"
#include "game/run/Coin.h"
#include "game/run/DashFloor.h"
#include "game/run/DogActionTrigger.h"
#include "game/run/GirlMono.h"
#include "game/run/IAnimalManager.h"
#include "game/run/SlipFloor.h"
#include "game/run/SpeedChangeFloor.h"
#include "game/run/SwitchFloor.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/AnimationListener.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(Girl);

namespace {

void playSE(const std::string& name) {
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE(name);
}

// An animator takes parameters once it runs (enabled in an active object);
// before that it holds no values to set.
eng::Animator* running(const eng::Ref<eng::Animator>& a) {
    eng::Animator* p = a.get();
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

bool nameHas(const eng::SceneObject& o, const char* part) { return o.name().find(part) != std::string::npos; }

// Effects are one-shot particle bursts; they go once they have surely finished.
constexpr float kEffectLifetime = 3.0f;
constexpr float kCoinRewardDelay = 0.3f;

// Floors are told apart by their exact kind, not by what they derive from.
template <class T>
T* exactly(FloorGimmick* g) {
    return g && typeid(*g) == typeid(T) ? static_cast<T*>(g) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void Girl::read(eng::FieldReader& f) {
    f.readAsset("coinEffect", coinEffect);
    f.readAsset("avatarChangeEffect", avatarChangeEffect);
    f.readAsset("presentEffect", presentEffect);
    f.readRef("avatarPivot", avatarPivot);
    f.readRef("dashEffect", dashEffect);
    f.readRef("defaultRunningEffect", defaultRunningEffect);
    f.readRef("slowRunningEffect", slowRunningEffect);
    f.readRef("slipRunningEffect", slipRunningEffect);
    f.readRef("bodyCollider", bodyCollider);
    f.read("standSize", standSize);
    f.read("standOffset", standOffset);
    f.read("sitSize", sitSize);
    f.read("sitOffset", sitOffset);
}

void Girl::onCreate() {
    if (!bodyCollider) bodyCollider = eng::refTo(getComponent<eng::BoxCollider2D>());
    SetPose(false);
}

void Girl::Initialize(IAnimalManager* manager, int stageNumber, PresentAction presentAction) {
    animalManager = manager;
    stage = stageNumber;
    getPresentBoxAction = std::move(presentAction);
}

::GirlEffectState Girl::GirlEffectState() const {
    if (isSlipping) return ::GirlEffectState::Slip;
    if (moveSpeedMagnification < 1) return ::GirlEffectState::Slow;
    if (moveSpeedMagnification > 1) return ::GirlEffectState::Fast;
    if (IsDash()) return ::GirlEffectState::Dash;
    if (IsPropFast()) return ::GirlEffectState::PropFast;
    return ::GirlEffectState::None;
}

// ---------------------------------------------------------------- poses

void Girl::SetPose(bool sitting) {
    eng::BoxCollider2D* box = bodyCollider.get();
    if (!box) return;
    box->setSize(sitting ? sitSize : standSize);
    box->setOffset(sitting ? sitOffset : standOffset);
}

void Girl::Vibrate(bool strong) {
    IVibrationPlayer* v = IVibrationPlayer::Get();
    if (!v) return;
    if (strong)
        v->PlayVibrationOnceStrong();
    else
        v->PlayVibrationOnce();
}

void Girl::BeginRun() {
    if (eng::Animator* a = running(animator)) a->setBool("IsRunning", true);
    isBeganRun = true;
    isRunning = true;
    SetPose(false);
    ShowRunningEffect();
}

void Girl::Hide() {
    if (eng::Animator* a = running(animator)) a->setBool("IsRunning", false);
    playSE("girlSit");
    Vibrate(false);
    isRunning = false;
    runSEBlinker = true;
    PressSwitchFloor();
    SetPose(true);
    HideRunningEffect();
}

void Girl::Found() {
    isFound = true;
    if (eng::Animator* a = running(animator)) a->setTrigger("BeFound");
    playSE("found");
    isRunning = false;
    ResetFloorEffects();
    HideRunningEffect();
}

void Girl::Goal() {
    if (eng::Animator* a = running(animator)) a->setTrigger("Goal");
    Vibrate(true);
    isRunning = false;
    HideRunningEffect();
}

void Girl::Continue() {
    isFound = false;
    if (eng::Animator* a = running(animator)) a->setTrigger("Continue");
    Vibrate(false);
    playSE("se_kiran");
    Hide();
}

// ---------------------------------------------------------------- speed effects

void Girl::SetAnimatorSpeed(float speed) {
    if (eng::Animator* a = animator.get()) a->setSpeed(speed);
}

void Girl::PlayDashEffect() {
    eng::ParticleSystem* fx = dashEffect.get();
    if (!fx) return;
    if (fx->object().activeSelf())
        fx->replay();
    else
        fx->object().setActive(true);
}

void Girl::StopDashEffect() {
    if (eng::ParticleSystem* fx = dashEffect.get()) fx->stop();
}

void Girl::StartDash(float magnification, float time) {
    moveSpeedMagnification = magnification;
    SetAnimatorSpeed(2);
    PlayDashEffect();
    TimedCallbacks::SafeStopSequence(*this, dashHandle);
    dashHandle = TimedCallbacks::CallWaitForSeconds(*this, time, [this] { EndDash(); });
}

void Girl::EndDash() {
    moveSpeedMagnification = 1;
    SetAnimatorSpeed(1);
    StopDashEffect();
}

void Girl::ShowPropFast(float speedMulti, float duration) {
    moveSpeedMagnification = speedMulti;
    SetAnimatorSpeed(speedMulti);
    PlayDashEffect();
    if (GirlMono* mono = girlMono.get()) mono->Show_Invinciable();
    isInvincible = true;
    // A second prop replaces the first, so the first one's end cannot cut it short.
    TimedCallbacks::SafeStopSequence(*this, propFastHandle);
    propFastHandle = TimedCallbacks::CallWaitForSeconds(*this, duration, [this] { EndPropFast(); });
}

void Girl::EndPropFast() {
    if (GirlMono* mono = girlMono.get()) mono->Hide_Invinciable();
    isInvincible = false;
    moveSpeedMagnification = 1;
    SetAnimatorSpeed(1);
    StopDashEffect();
}

void Girl::ResetFloorEffects() {
    floorMoveSpeed = 0;
    isSlipping = false;
    TimedCallbacks::SafeStopSequence(*this, dashHandle);
    TimedCallbacks::SafeStopSequence(*this, propFastHandle);
    dashHandle = {};
    propFastHandle = {};
    moveSpeedMagnification = 1;
    SetAnimatorSpeed(1);
    StopDashEffect();
    switchFloor.reset();
}

// ---------------------------------------------------------------- sounds and running effects

void Girl::PlayRunSE() {
    if (!isRunning) return;
    std::string name = isSlipping ? "slip" : moveSpeedMagnification < 1 ? "step_honey_" : "step_";
    name += runSEBlinker ? "a" : "b";
    runSEBlinker = !runSEBlinker;
    playSE(name);
}

void Girl::ShowRunningEffect() {
    if (!isRunning) return;
    eng::ParticleSystem* fx = isSlipping                   ? slipRunningEffect.get()
                              : moveSpeedMagnification < 1 ? slowRunningEffect.get()
                                                           : defaultRunningEffect.get();
    if (fx) fx->object().setActive(true);
}

void Girl::HideRunningEffect() {
    for (auto* fx : {defaultRunningEffect.get(), slowRunningEffect.get(), slipRunningEffect.get()}) {
        if (fx) fx->object().setActive(false);
    }
}

void Girl::RefreshRunningEffect() {
    HideRunningEffect();
    ShowRunningEffect();
}

// ---------------------------------------------------------------- light

void Girl::OnEnterLight2D(Light2D::Light2DBase&) { isBeFounding = true; }

void Girl::OnExitLight2D(Light2D::Light2DBase&) { isBeFounding = false; }

// ---------------------------------------------------------------- look

void Girl::ChangeAvatar() {
    if (auto row = DataMgr::Data().GetDataGirl()) ChangeAvatar(*row, false);
}

void Girl::ChangeAvatar(const SkinData& avatarData, bool isGacha) {
    eng::SceneObject* pivot = avatarPivot.get();
    if (!pivot) return;
    const bool hadAvatar = pivot->childCount() > 0;
    for (size_t i = 0; i < pivot->childCount(); ++i) world().destroy(pivot->child(i));
    animator.reset();
    girlMono.reset();

    eng::SceneObject* avatar = nullptr;
    if (auto tpl = avatarData.GetTemplate<eng::Template>()) avatar = world().instantiate(*tpl, pivot);
    if (!avatar) return;
    animator = eng::refTo(avatar->getComponentInChildren<eng::Animator>(true));
    if (hadAvatar) {
        if (eng::Animator* a = running(animator)) a->setTrigger("ChangeAvatar");
        Vibrate(false);
        playSE("se_kiran");
    }
    if (auto* listener = avatar->getComponentInChildren<AnimationListener>(true)) {
        listener->onEvent1.addListener(this, [] { playSE("failed"); });
        listener->onEvent2.addListener(this, [this] { PlayRunSE(); });
    }
    if (isGacha) {
        eng::Vec3 at = pivot->position();
        at.y += 0.5f;
        SpawnEffect(avatarChangeEffect, at);
    }
    girlMono = eng::refTo(avatar->getComponentInChildren<GirlMono>(true));
}

void Girl::SpawnEffect(const std::shared_ptr<eng::Template>& effect, eng::Vec3 at) {
    if (!effect) return;
    eng::SceneObject* fx = world().instantiate(*effect, nullptr);
    if (!fx) return;
    fx->setPosition(at);
    eng::Ref<eng::SceneObject> ref = fx->ref();
    TimedCallbacks::CallWaitForSeconds(*this, kEffectLifetime, [this, ref] {
        if (eng::SceneObject* o = ref.get()) world().destroy(o);
    });
}

// ---------------------------------------------------------------- stage contacts

void Girl::PickUpCoin(eng::SceneObject& coinObject) {
    SpawnEffect(coinEffect, transform().position());
    playSE("getCoin");
    TimedCallbacks::CallWaitForSeconds(*this, kCoinRewardDelay, [] {
        if (CoinManager* m = CoinManager::Ins()) m->AddCoinInGame();
    });
    Coin* coin = coinObject.getComponentInParent<Coin>();
    // A coin area without a Coin goes itself, so it is not picked up again.
    world().destroy(coin ? &coin->object() : &coinObject);
}

void Girl::PickUpPresent(eng::SceneObject& present) {
    const eng::Vec3 at = present.position();
    if (getPresentBoxAction) getPresentBoxAction(at);
    SpawnEffect(presentEffect, at);
    world().destroy(&present);
}

bool Girl::HandleFloor(eng::SceneObject& area) {
    FloorGimmick* g = area.getComponent<FloorGimmick>();
    if (!g) return true;
    // A belt carries her even before her first run.
    if (auto* belt = exactly<BeltConveyorFloor>(g)) floorMoveSpeed = belt->MoveSpeed();
    if (!isBeganRun) return true;
    if (auto* belt = exactly<BeltConveyorFloor>(g)) {
        floorMoveSpeed = belt->MoveSpeed();
    } else if (exactly<SlipFloor>(g) && !isSlipping) {
        isSlipping = true;
        RefreshRunningEffect();
    } else if (auto* dash = exactly<DashFloor>(g); dash && moveSpeedMagnification == 1) {
        StartDash(dash->DashSpeedMagnification(), dash->DashTime());
    } else if (auto* sw = dynamic_cast<SwitchFloor*>(g)) {
        if (!sw->IsPushed()) switchFloor = eng::refTo(sw);
        return false;
    } else if (auto* speed = exactly<SpeedChangeFloor>(g)) {
        if (moveSpeedMagnification == 1) {
            moveSpeedMagnification = speed->SpeedMagnification();
            RefreshRunningEffect();
        }
        return false;
    }
    return true;
}

void Girl::LeaveFloor(eng::SceneObject& area) {
    FloorGimmick* g = area.getComponent<FloorGimmick>();
    if (!g) return;
    if (exactly<BeltConveyorFloor>(g)) {
        floorMoveSpeed = 0;
    } else if (exactly<SlipFloor>(g)) {
        isSlipping = false;
        RefreshRunningEffect();
    } else if (dynamic_cast<SwitchFloor*>(g)) {
        switchFloor.reset();
    } else if (exactly<SpeedChangeFloor>(g)) {
        moveSpeedMagnification = 1;
        RefreshRunningEffect();
    }
}

void Girl::PressSwitchFloor() {
    SwitchFloor* sw = switchFloor.get();
    if (!sw || sw->IsPushed()) return;
    sw->Push();
    switchFloor.reset();
}

void Girl::onTriggerStay(eng::Collider& other) {
    if (isFound) return;
    eng::SceneObject& area = other.object();
    if (area.isDestroying()) return;
    if (!HandleFloor(area)) return;
    if (!isBeganRun) return;
    if (nameHas(area, "coinGame")) {
        PickUpCoin(area);
        return;
    }
    if (nameHas(area, "Present")) PickUpPresent(area);
    if (!animalManager) return;
    if (auto* t = area.getComponent<CatActionTrigger>())
        animalManager->BeginCatAction(*t);
    else if (auto* c = area.getComponent<CatCancelTrigger>())
        animalManager->CancelCatAction(*c);
    else if (auto* d = area.getComponent<DogActionTrigger>())
        animalManager->ShowDog(*d);
}

void Girl::onTriggerExit(eng::Collider& other) {
    if (isFound) return;
    LeaveFloor(other.object());
}
