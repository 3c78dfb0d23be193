#include "game/home/PopupDateLoginDetail.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/home/SkinIconLook.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(PopupDateLoginDetail);

void PopupDateLoginDetail::ShowDialog(SkinPtr skin, std::function<void()> callback) {
    Queue(
        GameScenes::PopupDateDetail,
        [skin, callback] {
            LocalCacheMgr::Save(SkinDataTag, skin);
            LocalCacheMgr::Save(CallbackTag, callback);
        },
        callback);
}

void PopupDateLoginDetail::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("textTitle", textTitle);
    f.readRef("avatarIconPivot", avatarIconPivot);
    f.readRef("nameText", nameText);
    f.readRef("progressText", progressText);
    f.readRef("slider", slider);
    f.readRef("psReward", psReward);
    f.readRef("iconQuestion", iconQuestion);
    f.readRef("icon", icon);
    f.read("progressPrevWaitTime", progressPrevWaitTime);
    f.read("progressLerpTime", progressLerpTime);
    f.read("progressNextWaitTime", progressNextWaitTime);
    f.read("timeCloseYanHua", timeCloseYanHua);
}

void PopupDateLoginDetail::SetProgress(int count) {
    if (!progressText || !data) return;
    progressText->setFormat(LanguageMgr::GetWordUI("dateDetialProgress"), count, data->value);
}

void PopupDateLoginDetail::onCreate() {
    HomeDialog::onCreate();
    data = LocalCacheMgr::Load<SkinPtr>(SkinDataTag);
    PushBackAction([this](bool) { Hide(); });
    if (!data) {
        ReportError("no skin to show");
        Hide();
        return;
    }
    const int count = DataMgr::Data().dailyLoginCount;
    if (nameText) nameText->setText(SkinIconLook::NameOf(*data, true));
    if (icon) SkinIconLook::Show(*icon, *data, data->dark);
    if (iconQuestion) iconQuestion->setActive(data->dark);
    SetProgress(count - 1);
    const float value = float(std::max(data->value, 1));
    if (slider) slider->setFillAmount(float(count - 1) / value);
    if (textTitle) textTitle->setText(LanguageMgr::GetWordUI("dateDetialTitle"));
}

void PopupDateLoginDetail::onStart() {
    if (!data || IsClosing()) return;
    const int count = DataMgr::Data().dailyLoginCount;
    const float value = float(std::max(data->value, 1));
    const float from = float(count - 1) / value, to = float(count) / value;
    TimedCallbacks::CallWaitForSeconds(*this, progressPrevWaitTime, [this, from, to, count] {
        TimedCallbacks::CallLerp(
            *this, progressLerpTime,
            [this, from, to](float t) {
                if (slider) slider->setFillAmount(from + (to - from) * t);
            },
            [this, count] {
                SetProgress(count);
                if (data->value == count) {
                    PlayReward();
                    TimedCallbacks::CallWaitForSeconds(*this, timeCloseYanHua, [this] { PopBackAction(); });
                } else {
                    TimedCallbacks::CallWaitForSeconds(*this, progressNextWaitTime, [this] { PopBackAction(); });
                }
            });
    });
}

void PopupDateLoginDetail::PlayReward() {
    if (nameText) nameText->setText(data->LocalizedName());
    if (icon) SkinIconLook::SetWhite(icon->object());
    if (iconQuestion) iconQuestion->setActive(false);
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE("getDateLogin");
    if (psReward) {
        psReward->setActive(true);
        if (auto* ps = psReward->getComponent<eng::ParticleSystem>()) ps->play();
    }
    eng::SceneObject* target = avatarIconPivot ? avatarIconPivot.get() : (icon ? &icon->object() : nullptr);
    if (!target) return;
    eng::Sequence seq = eng::Sequence::create();
    seq.append(eng::scaleTo(*target, eng::Vec3{1.15f, 0.85f, 1}, 0.1f));
    seq.append(eng::scaleTo(*target, eng::Vec3{0.85f, 1.15f, 1}, 0.1f).setLoops(3, eng::LoopType::Yoyo));
    seq.append(eng::scaleTo(*target, 1, 0.1f));
}

void PopupDateLoginDetail::Hide() {
    Close(
        [] {
            auto callback = LocalCacheMgr::Load<std::function<void()>>(CallbackTag);
            LocalCacheMgr::Remove(CallbackTag);
            if (callback) callback();
        },
        false);
}
