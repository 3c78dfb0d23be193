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
#include "game/skins/SkinShowcase.h"
#include "game/timing/SequenceHandle.h"

class StageMgr_Level;
class StageMgr_Survival;
class MenuHome;
class CameraPivot;
class Girl;
class Cat;
struct SkinData;

class HomeMgr : public eng::Component, public IAnimalManager {
public:
    eng::Ref<StageMgr_Level> stageMgr_Level;
    eng::Ref<StageMgr_Survival> stageMgr_Survival;
    eng::Ref<MenuHome> mainUI;
    eng::Ref<CameraPivot> cameraPivot;
    eng::Ref<Girl> girl;
    eng::Ref<Cat> cat;
    SequenceHandle cameraPivotMoveCoroutine;
    GameState gameState = GameState::None;
    float endlessTimeScale = 1;
    // Camera pivot heights while the skin menu shows the girl or the cat, and
    // at rest (the pivot's height when the screen came up).
    float avatarPivotY = -4.5f;
    float catPivotY = -0.9f;
    float restPivotY = 0;

    void BeginCatAction(CatActionTrigger& trigger) override;
    void CancelCatAction(CatCancelTrigger& trigger) override;
    void ShowDog(DogActionTrigger&) override {}

    void ChangeAvatar(const SkinData& skin, bool isGacha);
    void ShowAvatar();
    void ShowCat();
    void OpenSkinPanel();
    // The skin menu's view of this screen.
    SkinShowcase Showcase();

    // Fields: stageMgr_Level, stageMgr_Survival, mainUI, cameraPivot, girl,
    // avatarPivotY, catPivotY.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;

private:
    void MoveCameraTo(float y);
    // The cat rises out of its cloud while the skin menu shows it, so the
    // player sees what it wears.
    void ShowcaseCat(bool on);
    bool showcasingCat_ = false;
};
