#include "game/home/PopupExit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/ads/MixpanelMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/DialogScene.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(PopupExit);

void PopupExit::ShowDialog() {
    DialogManager::ShowDialog([] {
        ticket_ = DialogManager::Opening();
        DialogScene::Open(GameScenes::PopupExit, SceneType::ManualUnloadOnly, nullptr);
    });
}

void PopupExit::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("btnYes", btnYes);
    f.readRef("btnCanel", btnCanel);
    f.readRef("btnClose", btnClose);
    f.readRef("textTitle", textTitle);
    f.readRef("textInfo", textInfo);
    f.readRef("textYes", textYes);
    f.readRef("textNo", textNo);
}

void PopupExit::onCreate() {
    MenuBase::onCreate();
    PushBackAction([this](bool) { Hide(); });
    if (btnYes) btnYes->onClick.addListener(this, [this] { BtnYes(); });
    if (btnCanel) btnCanel->onClick.addListener(this, [this] { BtnCancel(); });
    if (btnClose) btnClose->onClick.addListener(this, [this] { BtnCancel(); });
}

void PopupExit::onStart() {
    if (textTitle) textTitle->setText(LanguageMgr::GetWordUI("exitTitle"));
    if (textInfo) textInfo->setText(LanguageMgr::GetWordUI("exitInfo"));
    if (textYes) textYes->setText(LanguageMgr::GetWordUI("exitYes"));
    if (textNo) textNo->setText(LanguageMgr::GetWordUI("exitNo"));
}

void PopupExit::BtnYes() {
    if (isHiding) return;
    MixpanelMgr::Point_popExit("exit");
    // Nothing of the player's is left only in memory when the app ends; the
    // preference store is flushed by the engine on the way out.
    DataMgr::SaveAll();
    world().requestQuit();
}

void PopupExit::BtnCancel() {
    if (isHiding) return;
    MixpanelMgr::Point_popExit("cancel");
    PopBackAction();
}

void PopupExit::ReleaseQueue() {
    if (released_) return;
    released_ = true;
    ticket_.Release();
    ticket_ = {};
}

// Unloaded before it closed (a reset of the scenes): the queue must not stay held.
void PopupExit::onDestroy() { ReleaseQueue(); }

void PopupExit::Hide() {
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    AfterOneFrame([this] {
        ReleaseQueue();
        UnloadDialogScene(GameScenes::PopupExit);
    });
}
