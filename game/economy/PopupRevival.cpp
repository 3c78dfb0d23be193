#include "game/economy/PopupRevival.h"

#include <cmath>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/IRunSession.h"
#include "game/economy/PopupRevivalArgs.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/DialogScene.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(PopupRevival);

void PopupRevival::ShowDialog(Action yesCallback, Action noCallback) {
    PopupRevivalArgs args{std::move(yesCallback), std::move(noCallback)};
    DialogManager::ShowDialog([args] {
        LocalCacheMgr::SaveArgs(args);
        DialogScene::Open(GameScenes::PopupRevival, SceneType::Default, [noCallback = args.noCallback] {
            // No popup to ask with: the offer counts as declined.
            if (noCallback) noCallback();
        });
    });
}

bool PopupRevival::IsRevivedByRvInRun() {
    const IRunSession* run = RunSession::Current();
    return run && run->RevivedByRvInRun();
}

void PopupRevival::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.read("timeClose", timeClose);
    f.read("timeShowBtnClose", timeShowBtnClose);
    f.readRef("btnClose", btnClose);
    f.readRef("btnAd", btnAd);
    f.readRef("goVideo", goVideo);
    f.readRef("goFree", goFree);
    f.readAssets("spriteS", spriteS);
    f.readRef("imgCountDown", imgCountDown);
    f.readRef("textTitle", textTitle);
    f.readRef("textOK", textOK);
    f.read("time_Big", time_Big);
    f.read("time_Reback", time_Reback);
    f.read("scaleBig", scaleBig);
}

void PopupRevival::onCreate() {
    MenuBase::onCreate();
    std::optional<PopupRevivalArgs> args = LocalCacheMgr::FindArgs<PopupRevivalArgs>();
    if (!args) {
        ReportError(std::string("no callbacks under the cache tag '") + PopupRevivalArgs::CacheTag +
                    "'; the popup closes and the game runs on");
        broken_ = true;
        // Nobody is waiting to unfreeze the run, so the popup does.
        SceneMgr::SetTimeScale(1);
        Hide();
        return;
    }
    yesCallback_ = std::move(args->yesCallback);
    noCallback_ = std::move(args->noCallback);

    if (btnAd) btnAd->onClick.addListener(this, [this] { BtnYes(); });
    if (btnClose) btnClose->onClick.addListener(this, [this] { BtnClose(); });
    PushBackAction([this](bool) {
        TimedCallbacks::SafeStopSequence(*this, gaugeSequence);
        Hide();
    });
    if (btnClose) btnClose->object().setActive(false);
    const IRunSession* run = RunSession::Current();
    const bool free = PrefsMgr::IsInSurvival() && run && run->FreeReviveAvailable();
    if (goFree) goFree->setActive(free);
    if (goVideo) goVideo->setActive(!free);
    gaugeSequence = TimedCallbacks::CallLerpRealtime(
        *this, static_cast<float>(timeClose), [this](float r) { SetByRatio(r); }, [this] { BtnClose(); });
}

void PopupRevival::onStart() {
    if (broken_) return;
    PrefsMgr::SetIsTodayPlayedOneGame(true);
    if (textTitle) textTitle->setText(LanguageMgr::GetWordUI("reviveTitle"));
    if (textOK) textOK->setText(LanguageMgr::GetWordUI("reviveOk"));
}

float PopupRevival::Pulse(float u) const {
    if (u <= time_Big) return 1 + (scaleBig - 1) * u / time_Big;
    if (u <= time_Reback) return scaleBig + (1 - scaleBig) * (u - time_Big) / (time_Reback - time_Big);
    return 1;
}

void PopupRevival::SetByRatio(float r) {
    const float time = static_cast<float>(timeClose) * r;
    if (time >= static_cast<float>(timeShowBtnClose) && btnClose && !btnClose->object().activeSelf())
        btnClose->object().setActive(true);
    const int s = static_cast<int>(std::trunc(time));
    if (imgCountDown) {
        const float p = Pulse(time - static_cast<float>(s));
        imgCountDown->object().setLocalScale({p, p, p});
    }
    if (s != currentSecond) {
        currentSecond = s;
        const int index = timeClose - 1 - s;
        if (imgCountDown && index >= 0 && index < static_cast<int>(spriteS.size()))
            imgCountDown->setSprite(spriteS[static_cast<size_t>(index)]);
    }
}

void PopupRevival::BtnYes() {
    if (isHiding) return;
    isYes = true;
    PopBackAction();
}

void PopupRevival::BtnClose() {
    if (isHiding) return;
    MixpanelMgr::Point_popupRevival("close");
    if (AdMgr* ad = AdMgr::Ins()) {
        ad->ShowIv_Failed(IsRevivedByRvInRun());
    } else {
        PrefsMgr::SetFlag_Iv_Revive(true);
    }
    PopBackAction();
}

void PopupRevival::ReleaseQueue() {
    if (released_) return;
    released_ = true;
    if (!broken_ || DialogManager::isShowing) DialogManager::HideDialog();
}

// Torn down with its screen before it closed: the queue must not stay held.
void PopupRevival::onDestroy() { ReleaseQueue(); }

void PopupRevival::Hide() {
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    AfterOneFrame([this] {
        ReleaseQueue();
        if (const Action& act = isYes ? yesCallback_ : noCallback_) act();
        UnloadDialogScene(GameScenes::PopupRevival);
    });
}
