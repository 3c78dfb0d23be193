/*
 * Adds a level's goal, tutorial and present to the shared run by overriding its hooks. onCreate
 * prepares the stage and menu and registers the run session; onStart dresses the girl and cat and
 * enters Running, or shows a message and goes home when the stage did not load. During play
 * AfterRunMove tests for the goal, and RunningAction steps the tutorial, which stops game time
 * while the girl runs. Finds and goals are handed on to outcome_.
 */
#include "game/run/Gaming_Level.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/base/GameConfig.h"
#include "game/base/SceneMgr.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/run/CameraPivot.h"
#include "game/run/GameStateTips.h"
#include "game/run/Girl.h"
#include "game/run/MenuGaming_Level.h"
#include "game/run/StageMgr_Level.h"
#include "game/run/StageProgress.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/CptToast.h"
#include "game/ui/GameMgr.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(Gaming_Level);

void Gaming_Level::read(eng::FieldReader& f) {
    readRunFields(f);
    f.readRef("stageMgr", stageMgr);
    f.readRef("mainUI", mainUI);
    f.readRef("tutorialEffect", tutorialEffect);
    f.read("presentMoveBeginTime", presentMoveBeginTime);
    f.read("presentMoveTime", presentMoveTime);
}

StageManagerBase* Gaming_Level::RunStage() const { return stageMgr.get(); }

int Gaming_Level::ReplayLevel() const { return DataMgr::Data().stage; }

GameStateTips* Gaming_Level::Tips() const { return mainUI ? mainUI->gameStateTips.get() : nullptr; }

// ---- life cycle

void Gaming_Level::onCreate() {
    // The flag is static and outlives the component, so it is cleared at both ends of a run.
    flagRevivedByRv = false;
    const GameData& record = DataMgr::Data();
    if (stageMgr) stageMgr->Initialize(record.stage);
    if (mainUI) mainUI->Initialize();
    if (record.stage == 1) tutorialState = TutorialState::WaitHide;
    SetTutorialHint(false);
    RunSession::Register(eng::refAs<IRunSession>(this));
}

void Gaming_Level::LevelRewardSkin(std::shared_ptr<const SkinData>& skin, int& previous) const {
    skin = skin_Next;
    previous = outcome_.Prev();
}

void Gaming_Level::onDestroy() {
    flagRevivedByRv = false;
    // A run left while frozen must not leave the next screen frozen.
    SceneMgr::SetTimeScale(1);
}

void Gaming_Level::onStart() {
    GameMgr::ResetState();
    const int stage = DataMgr::Data().stage;
    auto self = ref<Gaming_Level>();
    DressFromRecord(stage, [self](eng::Vec3 p) {
        if (auto* s = self.get()) s->GetPresentBox(p);
    });
    // Set directly, not through ChangeState, so the replay is not told of Title. The later change
    // to Running still counts as a change.
    gameState = GameState::Title;
    // Leaving before ChangeState keeps the run in Title with no frame step, so the stage does not
    // move and cat triggers are ignored while the message shows.
    if (stageMgr && stageMgr->LoadFailed()) {
        LeaveUnplayableLevel();
        return;
    }
    if (stage == 4 && CryptoPrefs::GetInt(PrefsMgr::Keys::FirstPopReview, 1) == 1) {
        CryptoPrefs::SetInt(PrefsMgr::Keys::FirstPopReview, 0);
        CryptoPrefs::Save();
    }
    MixpanelMgr::Point_LevelPlay();
    ChangeState(GameState::Running);
}

void Gaming_Level::LeaveUnplayableLevel() {
    CptToast::ShowMessage(LanguageMgr::GetWordUI("levelLoadFailed"), UnplayableMessageSeconds, &object());
    TimedCallbacks::CallWaitForSeconds(*this, UnplayableMessageSeconds, [] { GameMgr::GoToHome(false); });
}

// ---- what the level adds to the running step

bool Gaming_Level::AfterRunMove() {
    // A run without a stage manager never reaches the goal.
    if (!stageMgr || !stageMgr->CheckGoal()) return false;
    ChangeState(GameState::Goal);
    return true;
}

void Gaming_Level::RunningAction(bool isContinue) {
    // Tested again on each step: time stands still while she runs and flows as soon as she sits.
    // HoldsStage is true in this state, so the stage moves at sitting speed throughout.
    if (tutorialState == TutorialState::Hide) {
        const bool running = girl && girl->IsRunning();
        SceneMgr::SetTimeScale(running ? 0.0f : 1.0f);
        SetTutorialHint(running);
    } else if (tutorialState == TutorialState::WaitHide && DataMgr::Data().stage == 1 && !isContinue && stageMgr &&
               stageMgr->CheckTutorialHide()) {
        // The freeze starts with the next step, because the branch above has already been passed
        // over in this one.
        tutorialState = TutorialState::Hide;
    }
    if (mainUI) mainUI->UpdateStageProgress();
}

void Gaming_Level::CatNotFound() {
    // Outside the tutorial a search without a find needs nothing from the level.
    if (tutorialState != TutorialState::WaitHide && tutorialState != TutorialState::Hide) return;
    tutorialState = TutorialState::None;
    // The tutorial step may have left time stopped, and with the state now None it would not start
    // it again.
    SceneMgr::SetTimeScale(1);
    SetTutorialHint(false);
    PointMgr::PostOnlyFirst(PointConst::hideSuccess_first);
}

void Gaming_Level::SetTutorialHint(bool on) {
    // The start tip's timer stops with the game, and the hint carries the same card.
    if (on && mainUI && mainUI->gameStateTips) mainUI->gameStateTips->CloseAll();
    // The tutorial calls this on every step, so the object is touched only when its state really
    // changes.
    if (eng::SceneObject* hint = tutorialEffect.get(); hint && hint->activeSelf() != on) hint->setActive(on);
}

void Gaming_Level::OnAvatarChanged(const SkinData& avatarData) {
    if (mainUI && mainUI->levelProgress) mainUI->levelProgress->ShowAvatar(avatarData);
}

void Gaming_Level::AfterFound(bool isRevival) {
    outcome_.FirstLevelNotice(false);
    outcome_.RevivalCheck(isRevival);
}

void Gaming_Level::Goal() { outcome_.Goal(); }

// ---- present

void Gaming_Level::GetPresentBox(eng::Vec3 position) {
    // Counted before the UI lookups, so the present is owned even when there is no menu or icon to
    // fly to.
    isOwnPresentBox = true;
    eng::SceneObject* ui = mainUI ? &mainUI->object() : nullptr;
    eng::SceneObject* icon = mainUI ? mainUI->giftBoxIcon.get() : nullptr;
    if (!ui || !icon) return;
    // The pivot's camera comes first, then the main one; with neither, the flight starts from
    // screen position zero.
    eng::Camera* mainCam = cameraPivot && cameraPivot->Camera() ? cameraPivot->Camera() : eng::Camera::main();
    eng::Vec2 screen = mainCam ? mainCam->worldToScreen(position) : eng::Vec2{};
    eng::Vec3 start;
    // The present is a child of the UI, so the screen point has to be turned into UI world space,
    // by the UI camera or else by the canvas.
    if (eng::Camera* uiCam = uiCamera.get()) {
        start = uiCam->screenToWorld(screen, 0);
    } else if (eng::Canvas* canvas = eng::Canvas::of(*ui)) {
        eng::Vec2 w = canvas->viewToWorld(screen);
        start = {w.x, w.y, 0};
    }
    start.z = 0;
    const std::string& path = GameConfig::Ins().giftTemplate_UI;
    eng::SceneObject* present = path.empty() ? nullptr : world().instantiate(path, ui);
    // Without a flying present the icon lights up at once instead of on landing.
    if (!present) {
        icon->setActive(true);
        return;
    }
    present->setPosition(start);
    // The objects may be gone by the time the delayed steps run, so references are captured and
    // tested there, not raw pointers.
    auto presentRef = present->ref();
    auto iconRef = icon->ref();
    auto self = ref<Gaming_Level>();
    const float flight = presentMoveTime;
    TimedCallbacks::CallWaitForSeconds(*this, presentMoveBeginTime, [self, presentRef, iconRef, start, flight] {
        auto* s = self.get();
        if (!s) return;
        TimedCallbacks::CallLerp(
            *s, flight,
            [presentRef, iconRef, start](float t) {
                eng::SceneObject* p = presentRef.get();
                eng::SceneObject* i = iconRef.get();
                if (!p || !i) return;
                // The target is read on each tick, so the flight follows an icon that moves.
                eng::Vec3 end = i->position();
                // Squaring starts the flight slowly: at t = 0.5 the present has covered a quarter
                // of the way, 25 of 100 units.
                float k = t * t;
                p->setPosition({start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k, 0});
            },
            [presentRef, iconRef] {
                // The icon takes over as the present is removed, 1.5 seconds after the pickup with
                // the default times of 1 and 0.5.
                if (eng::SceneObject* i = iconRef.get()) i->setActive(true);
                if (eng::SceneObject* p = presentRef.get()) p->world()->destroy(p);
            });
    });
}
