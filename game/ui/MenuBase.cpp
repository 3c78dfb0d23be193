#include "game/ui/MenuBase.h"

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/base/SceneMgr.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/DialogScene.h"

ENGINE_REGISTER_COMPONENT(MenuBase);

void MenuBase::read(eng::FieldReader& f) {
    f.readRef("dialogAnimator", dialogAnimator);
    f.readRef("popTarget", popTarget);
}

void MenuBase::onCreate() {
    if (eng::Scene* s = object().scene()) DialogScene::NoteArrived(s->name());
    // Animated dialogs need the animation pass; adding it twice is harmless.
    if (dialogAnimator) eng::AnimationSystem::of(world());
}

void MenuBase::onEnable() {
    if (eng::SceneObject* t = popTarget.get()) {
        t->setLocalScale({0.8f, 0.8f, 1});
        eng::scaleTo(*t, 1.0f, 0.25f).setEase(eng::Ease::OutBack).setUpdate(true);
    }
}

void MenuBase::Hide() {
    isHiding = true;
    if (eng::Animator* a = dialogAnimator.get(); a && a->hasParameter("Hide")) a->setTrigger("Hide");
}

void MenuBase::PushBackAction(std::function<void(bool)> action) {
    eng::Ref<MenuBase> self = ref<MenuBase>();
    auto guarded = [self, action](bool pressed) {
        if (self && action) action(pressed);
    };
    ownBackAction = guarded;
    if (BtnBackMgr* mgr = BtnBackMgr::Ins()) mgr->SetAction(BtnBackMgr::BackAction(guarded));
}

void MenuBase::PopBackAction() {
    if (BtnBackMgr* mgr = BtnBackMgr::Ins()) {
        mgr->PopAction(false);
        return;
    }
    if (auto act = std::move(ownBackAction)) act(false);
}

void MenuBase::AfterOneFrame(std::function<void()> step) {
    TimedCallbacks::CallWaitForOneFrame(*this, std::move(step));
}

void MenuBase::UnloadDialogScene(GameScenes scene) {
    if (SceneMgr* mgr = SceneMgr::Ins()) {
        mgr->UnloadScene(scene);
        return;
    }
    world().unloadSceneAsync(std::string(GameScenesName(scene)));
}

void MenuBase::ReportError(const std::string& msg) const {
    std::string scene = object().scene() ? object().scene()->name() : object().name();
    eng::Log::error(scene + ": " + msg);
}
