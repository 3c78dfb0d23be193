/*
 * Runs the settings popup from its queued opening to its unloading. ShowDialog parks the caller's
 * callback in LocalCacheMgr, and onCreate of the popup in the new scene picks it up. The OK and
 * close buttons pop the back action, whose handler is Hide; one frame later Hide frees the dialog
 * queue, runs the callback and unloads the scene. The switches store their value as soon as they
 * change.
 */
#include "game/home/MenuSetting.h"

#include "engine/app/OpenUrl.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DialogManager.h"
#include "game/data/LocalCacheMgr.h"
#include "game/ui/DialogScene.h"
#include "game/ui/SoundMgr.h"
#include "game/ui/VibrationSwitch.h"

ENGINE_REGISTER_COMPONENT(MenuSetting);

using Callback = std::function<void()>;

void MenuSetting::ShowDialog(Callback callback) {
    DialogManager::ShowDialog([callback] {
        // Must come before the scene is opened, because onCreate reads the callback from this
        // slot.
        LocalCacheMgr::Save<Callback>(CallbackTag, callback);
        DialogScene::Open(GameScenes::PopupSettings, SceneType::Default, callback);
    });
}

void MenuSetting::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("btnClose", btnClose);
    f.readRef("btnOk", btnOk);
    f.readRef("btnPrivacy", btnPrivacy);
    f.readRef("togBGM", togBGM);
    f.readRef("togSound", togSound);
    f.readRef("togVibration", togVibration);
    f.read("privacyUrl", privacyUrl);
}

void MenuSetting::onCreate() {
    MenuBase::onCreate();
    callback_ = LocalCacheMgr::Load<Callback>(CallbackTag, nullptr);
    // Empties the slot so that a later popup cannot pick up this caller's callback.
    LocalCacheMgr::Remove(CallbackTag);
    if (btnClose) btnClose->onClick.addListener(this, [this] { BtnClose(); });
    if (btnOk) btnOk->onClick.addListener(this, [this] { BtnOk(); });
    if (btnPrivacy) btnPrivacy->onClick.addListener(this, [this] { BtnPrivacy(); });
    // The stored switches first, so that showing them sends nothing.
    SoundMgr* sound = SoundMgr::Ins();
    // Without a SoundMgr both sound switches show as on.
    if (togBGM) togBGM->setIsOnWithoutNotify(sound ? sound->IsEnableBgm() : true);
    if (togSound) togSound->setIsOnWithoutNotify(sound ? sound->IsEnableSound() : true);
    if (togVibration) togVibration->setIsOnWithoutNotify(VibrationSwitch::IsEnable());
    if (togBGM) togBGM->onValueChanged.addListener(this, [this](bool on) { OnBgm(on); });
    if (togSound) togSound->onValueChanged.addListener(this, [this](bool on) { OnSound(on); });
    if (togVibration) togVibration->onValueChanged.addListener(this, [this](bool on) { OnVibration(on); });
    // The buttons pop this entry instead of calling Hide directly, so no entry for a closed popup
    // stays on the stack.
    PushBackAction([this](bool) { Hide(); });
}

void MenuSetting::BtnOk() {
    if (isHiding) return;
    MixpanelMgr::Point_popupSetting("ok");
    PopBackAction();
}

void MenuSetting::BtnClose() {
    if (isHiding) return;
    MixpanelMgr::Point_popupSetting("close");
    PopBackAction();
}

void MenuSetting::BtnPrivacy() {
    if (isHiding) return;
    MixpanelMgr::Point_popupSetting("privacy");
    if (!eng::openUrl(privacyUrl)) ReportError("the privacy address '" + privacyUrl + "' was not opened");
}

void MenuSetting::OnBgm(bool on) {
    MixpanelMgr::Point_popupSetting(on ? "bgm_on" : "bgm_off");
    if (SoundMgr* s = SoundMgr::Ins()) s->SaveEnabledBGM(on);
}

void MenuSetting::OnSound(bool on) {
    MixpanelMgr::Point_popupSetting(on ? "sound_on" : "sound_off");
    if (SoundMgr* s = SoundMgr::Ins()) s->SaveEnabledSE(on);
}

void MenuSetting::OnVibration(bool on) {
    MixpanelMgr::Point_popupSetting(on ? "vibration_on" : "vibration_off");
    // Stored before the sample vibration, so that the pulse is played with vibration already
    // switched on.
    VibrationSwitch::SaveEnable(on);
    if (on) VibrationSwitch::PlayVibrationOnce();
}

void MenuSetting::ReleaseQueue() {
    // Hide and onDestroy both lead here, and normally both run. The flag lets only the first
    // release the queue; a second release could hit a dialog that has taken its turn since.
    if (released_) return;
    released_ = true;
    DialogManager::HideDialog();
}

// Torn down with its screen before it closed: the queue must not stay held.
void MenuSetting::onDestroy() { ReleaseQueue(); }

void MenuSetting::Hide() {
    // Keeps a repeated call from scheduling the callback and the unloading twice.
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    if (togVibration) VibrationSwitch::SaveEnable(togVibration->isOn());
    AfterOneFrame([this] {
        // The queue is freed before the callback, so a dialog requested there does not wait behind
        // this one. Unloading comes last because the steps before it still use this object.
        ReleaseQueue();
        if (callback_) callback_();
        UnloadDialogScene(GameScenes::PopupSettings);
    });
}
