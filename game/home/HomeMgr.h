#pragma once
// The Home scene's controller: shows the stage of the current mode with the
// girl and the cat in their worn skins behind the home menu. Its stage's
// triggers never reach the cat (the home screen never runs).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/GameState.h"
#include "game/run/IAnimalManager.h"
#include "game/timing/SequenceHandle.h"

class StageMgr_Level;
class MenuHome;
class CameraPivot;
class Girl;
class Cat;
struct SkinData;

class HomeMgr : public eng::Component, public IAnimalManager {
public:
    eng::Ref<StageMgr_Level> stageMgr_Level;
    eng::Ref<eng::Component> stageMgr_Survival; // the survival stage manager
    eng::Ref<MenuHome> mainUI;
    eng::Ref<CameraPivot> cameraPivot;
    eng::Ref<Girl> girl;
    eng::Ref<Cat> cat;
    SequenceHandle cameraPivotMoveCoroutine;
    GameState gameState = GameState::None;
    float endlessTimeScale = 1;

    // How the survival stage is built and shown, once the survival mode exists.
    static inline void (*initializeSurvival)(HomeMgr& home) = nullptr;
    // How the skin menu opens with its close callback, once it exists.
    static inline void (*openSkinMenu)(HomeMgr& home, std::function<void()> onClose) = nullptr;

    void BeginCatAction(CatActionTrigger& trigger) override;
    void CancelCatAction(CatCancelTrigger& trigger) override;
    void ShowDog(DogActionTrigger&) override {}

    void ChangeAvatar(const SkinData& skin, bool isGacha);
    void ShowAvatar();
    void ShowCat();
    void OpenSkinPanel();

    // Fields: stageMgr_Level, stageMgr_Survival, mainUI, cameraPivot, girl.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;

private:
    void MoveCameraTo(float y);
};
