/*
 * Draws the daily gift as claimable or received and runs its claim. UpdateSate picks the look from
 * today's flag and leaves the skin in skinData; BtnAd asks for a rewarded video, whose reward
 * grants exactly that skin. The reward then saves the record, stores today's id and flag, and
 * calls UpdateSate again, so the stored values must be written before the redraw.
 */
#include "game/home/DailyGiftsPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DevConfig.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/PanelBox.h"
#include "game/home/DailyGiftsMgr.h"
#include "game/home/SkinIconLook.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(DailyGiftsPanel);

void DailyGiftsPanel::read(eng::FieldReader& f) {
    f.readRef("skinIcon", skinIcon);
    f.readRef("imgRandom", imgRandom);
    f.readRef("adIcon", adIcon);
    f.readRef("goPanelAd", goPanelAd);
    f.readRef("textAd", textAd);
    f.readRef("goPanelObtained", goPanelObtained);
    f.readRef("rectDuihao", rectDuihao);
    f.readRef("textObtained", textObtained);
    f.readRef("btnAd", btnAd);
}

void DailyGiftsPanel::onCreate() {
    // The action is taken from the cache once, at creation, so it has to be stored under this tag
    // beforehand; BtnAd skips it when empty.
    actionChangeSkin = LocalCacheMgr::Load<MenuDateLogin::ClaimAction>(MenuDateLogin::DailyGiftChangeSkinTag);
}

void DailyGiftsPanel::onStart() {
    UpdateSate();
    if (btnAd) btnAd->onClick.addListener(this, [this] { BtnAd(); });
}

void DailyGiftsPanel::UpdateSate() {
    const bool received = PrefsMgr::Flag_Today_DailyGift_Received();
    // Checked before the received flag, so an empty list of unowned gift skins hides the panel in
    // either state.
    if (!DailyGiftsMgr::IsHaveRemainingItem()) {
        object().setActive(false);
        return;
    }
    if (received) {
        if (adIcon) SetJump(*adIcon, false);
        if (goPanelAd) goPanelAd->setActive(false);
        if (goPanelObtained) goPanelObtained->setActive(true);
        if (textObtained) textObtained->setText(LanguageMgr::GetWordUI("dailyGiftObtained"));
        skinData = DailyGiftsMgr::GetTodayReceivedGift();
        if (skinIcon) {
            // The stored id may be 0 or match no row; the icon is then hidden rather than left
            // with an old picture.
            skinIcon->object().setActive(skinData != nullptr);
            if (skinData) SkinIconLook::Show(*skinIcon, *skinData, false);
        }
        if (imgRandom) imgRandom->setActive(false);
        return;
    }
    if (adIcon) SetJump(*adIcon, true);
    if (goPanelAd) goPanelAd->setActive(true);
    if (goPanelObtained) goPanelObtained->setActive(false);
    if (textAd) textAd->setText(LanguageMgr::GetWordUI("dailyGiftAd"));
    // A fresh random pick on each unclaimed redraw. It stays hidden behind the mystery picture,
    // and the reward grants this one without picking again.
    skinData = DailyGiftsMgr::GetCurrentOne();
    if (skinIcon) skinIcon->object().setActive(false);
    if (imgRandom) imgRandom->setActive(true);
}

void DailyGiftsPanel::BtnAd() {
    // With isDailyGiveMore on, claims can repeat on the same day; the reward below then leaves the
    // received flag unset too.
    if (PrefsMgr::Flag_Today_DailyGift_Received() && !DevConfig::Ins().isDailyGiveMore) return;
    if (SoundMgr* s = SoundMgr::Ins()) s->PlayClickButton();
    MixpanelMgr::Point_popupDate("rvGetRandom");
    // The reward runs later, when the panel may be gone, so it holds a ref and checks it instead
    // of capturing this.
    eng::Ref<DailyGiftsPanel> self = ref<DailyGiftsPanel>();
    auto reward = [self] {
        DailyGiftsPanel* p = self.get();
        if (!p || !p->skinData) return;
        // Keeps the granted skin, because UpdateSate below replaces p->skinData, possibly with a
        // new random pick.
        auto skin = p->skinData;
        GameData& d = DataMgr::Data();
        d.AddAvatar(*skin);
        d.AddAdCount();
        DataMgr::SaveAll();
        // Stored before UpdateSate, which looks the received skin up by this id.
        PrefsMgr::SetToday_DailyGift_Reveived_SkinId(skin->id);
        if (!DevConfig::Ins().isDailyGiveMore) PrefsMgr::SetFlag_Today_DailyGift_Received(true);
        p->UpdateSate();
        // Follows UpdateSate, so the animation plays on the objects as the new state shows them.
        p->SetAniImage();
        if (p->actionChangeSkin) p->actionChangeSkin(skin, nullptr);
        PanelBox::Show_WithoutButton(EuOpenBoxType::daily_Click, skin, [] { return false; });
    };
    if (AdMgr* ad = AdMgr::Ins()) ad->Show_RV(EuRvType::rvDaily, nullptr, reward, nullptr, true);
}

void DailyGiftsPanel::SetAniImage() {
    if (eng::SceneObject* mark = rectDuihao.get()) {
        mark->setLocalScale({0, 0, 1});
        eng::scaleTo(*mark, 1, 1.0f);
    }
    if (!skinIcon) return;
    eng::SceneObject& icon = skinIcon->object();
    eng::Sequence s = eng::Sequence::create();
    s.append(eng::scaleTo(icon, eng::Vec3{1.15f, 0.85f, 1}, 0.1f).setEase(eng::Ease::OutQuad));
    // Three yoyo loops go out, back and out again, ending at the 0.85 by 1.15 stretch; the last
    // step then returns the icon to scale 1.
    s.append(eng::scaleTo(icon, eng::Vec3{0.85f, 1.15f, 1}, 0.1f)
                 .setEase(eng::Ease::InOutQuad)
                 .setLoops(3, eng::LoopType::Yoyo));
    s.append(eng::scaleTo(icon, 1, 0.1f).setEase(eng::Ease::OutQuad));
}

void DailyGiftsPanel::SetJump(eng::SceneObject& img, bool isActive) {
    // The hop loops forever, so the old one must end first, or two sequences would drive the same
    // scale and position.
    seq_.kill();
    auto* rt = eng::RectTransform::of(img);
    if (!isActive) {
        // Killing the sequence can leave the icon in mid-hop, so rotation, scale and position are
        // put back to rest.
        img.setLocalRotation(0);
        img.setLocalScale({1, 1, 1});
        if (rt) rt->setAnchoredPosition({0, 0});
        return;
    }
    if (!rt) return;
    eng::Sequence s = eng::Sequence::create();
    // Each join runs alongside the append before it: grow while rising 20, shake, then shrink
    // while dropping back. The second hop shakes more weakly, and a pause of 3 seconds ends the
    // loop.
    s.append(eng::scaleTo(img, 1.15f, 0.3f));
    s.join(eng::anchorPosTo(*rt, {0, 20}, 0.3f));
    s.append(eng::shakeRotation(img, 0.3f, 5, 50, 60, true));
    s.append(eng::scaleTo(img, 1, 0.3f));
    s.join(eng::anchorPosTo(*rt, {0, 0}, 0.3f));
    s.append(eng::scaleTo(img, 1.15f, 0.3f));
    s.join(eng::anchorPosTo(*rt, {0, 20}, 0.3f));
    s.append(eng::shakeRotation(img, 0.3f, 5, 30, 60, true));
    s.append(eng::scaleTo(img, 1, 0.3f));
    s.join(eng::anchorPosTo(*rt, {0, 0}, 0.3f));
    s.appendInterval(3);
    s.setLoops(-1);
    seq_ = s;
}
