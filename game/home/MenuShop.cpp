/*
 * Runs the shop screen: it offers one skin, sells it for coins and plays the box opening.
 * UpdateState chooses the brand from stock, coins and video readiness, while UpdateGift chooses
 * the skin on offer. BtnBuy books the purchase at once, then the animator's events lead through
 * OnOpenedBox, which wears and reveals the skin, to OnCloseBox, which restores the screen and
 * refreshes both brand and offer. From purchase to restoring, openingBox_ blocks further purchases
 * and openedSkin_ holds the skin bought.
 */
#include "game/home/MenuShop.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinManager.h"
#include "game/home/BrandAddCoinCountDown.h"
#include "game/home/BrandAddCoin_Ad.h"
#include "game/home/BtnShopBuy.h"
#include "game/home/ShopMgr.h"
#include "game/home/ShopPlainBrands.h"
#include "game/home/SkinIconLook.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/AniTool.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(MenuShop);

namespace {
template <class C>
void setShown(const eng::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->object().setActive(on);
}
// A scene object is switched directly, whereas the template above goes through the object that
// owns the component.
void setShown(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* p = o.get()) p->setActive(on);
}
}  // namespace

void MenuShop::read(eng::FieldReader& f) {
    f.readRef("coinMgr", coinMgr);
    f.readRef("btnClose", btnClose);
    f.readRef("btnBuy", btnBuy);
    f.readRef("brandCoinEnough", brandCoinEnough);
    f.readRef("brandAddCoin_Ad", brandAddCoin_Ad);
    f.readRef("brandAddCoinCountDown", brandAddCoinCountDown);
    f.readRef("brandSoldOut", brandSoldOut);
    f.readRef("labelCoinEnough", labelCoinEnough);
    f.readRef("labelAddCoin_Ad", labelAddCoin_Ad);
    f.readRef("labelCountDown", labelCountDown);
    f.readRef("labelSoldOut", labelSoldOut);
    f.readRef("bubble", bubble);
    f.readRef("skinIcon", skinIcon);
    f.readRef("textSkinName", textSkinName);
    f.readRef("goGift", goGift);
    f.readRef("atrBox", atrBox);
    f.readRef("goGuangYun", goGuangYun);
    f.readRef("spriteSkin", spriteSkin);
    f.readRef("spriteLight", spriteLight);
    f.readRef("goGiftTitle", goGiftTitle);
    f.readRef("textTitle", textTitle);
    f.read("closeBoxDelay", closeBoxDelay);
}

CoinManager* MenuShop::Coins() {
    // Looked up on first need and then kept. The result is null when the scene has no CoinManager,
    // so callers test it.
    if (!coinMgr) coinMgr = eng::refTo(CoinManager::Ins());
    return coinMgr.get();
}

int MenuShop::CurrentCost() const { return CoinManager::GetShopCost(); }

void MenuShop::onCreate() {
    if (btnClose) btnClose->onClick.addListener(this, [this] { OnTransitionMain(); });
    // The back action and the animation handlers hold a reference instead of a bare pointer, so
    // one that fires after the screen is gone finds nothing and does nothing.
    eng::Ref<MenuShop> self = ref<MenuShop>();
    if (BtnBackMgr* back = BtnBackMgr::Ins())
        back->SetAction(BtnBackMgr::BackAction([self](bool) {
            if (MenuShop* m = self.get()) m->TransitionToMain();
        }));
    if (atrBox) {
        atrBox->addEventHandler("OnOpenedBox", [self](const eng::AnimationEvent&) {
            if (MenuShop* m = self.get()) m->OnOpenedBox();
        });
        atrBox->addEventHandler("OnCloseBox", [self](const eng::AnimationEvent&) {
            if (MenuShop* m = self.get()) m->OnCloseBox();
        });
    }
    UpdateState();
}

void MenuShop::onStart() { UpdateGift(); }

void MenuShop::UpdateState() {
    if (CoinManager* c = Coins()) c->ChangeCoin(DataMgr::Data().coin);
    if (BtnShopBuy* b = btnBuy.get()) b->UpdateState();
    // The order sets the priority: stock, then coins, then a video, then the countdown. With no
    // skin left, even a rich player sees the sold-out brand; with enough coins, a ready video is
    // not offered.
    if (ShopMgr::IsHaveRemainingItem()) {
        if (ShopMgr::IsCoinEnough()) {
            SetBrand(EuShopBrandType::coinEnough);
        } else if (ShopMgr::IsRvReady()) {
            SetBrand(EuShopBrandType::addCoin_ad);
        } else {
            SetBrand(EuShopBrandType::addCoin_countdown);
            if (BrandAddCoinCountDown* cd = brandAddCoinCountDown.get()) cd->StartCountDown();
        }
    } else {
        if (BtnShopBuy* b = btnBuy.get()) b->object().setActive(false);
        SetBrand(EuShopBrandType::soldOut);
    }
}

// Each brand is switched together with its label, and all four pairs are set on every call, so
// only the pair of the given type stays visible.
void MenuShop::SetBrand(EuShopBrandType type) {
    brandType = type;
    setShown(brandCoinEnough, type == EuShopBrandType::coinEnough);
    setShown(labelCoinEnough, type == EuShopBrandType::coinEnough);
    setShown(brandAddCoin_Ad, type == EuShopBrandType::addCoin_ad);
    setShown(labelAddCoin_Ad, type == EuShopBrandType::addCoin_ad);
    setShown(brandAddCoinCountDown, type == EuShopBrandType::addCoin_countdown);
    setShown(labelCountDown, type == EuShopBrandType::addCoin_countdown);
    setShown(brandSoldOut, type == EuShopBrandType::soldOut);
    setShown(labelSoldOut, type == EuShopBrandType::soldOut);
}

void MenuShop::OnTimeOut() { SetBrand(EuShopBrandType::addCoin_ad); }

void MenuShop::UpdateGift() {
    const GameData& d = DataMgr::Data();
    // A skin handed over by the conditions panel goes ahead of the random choice unless it is
    // already owned. Taking it empties the shared slot, so it is put on offer once.
    if (handedOverSkin && !d.HasAvatar(*handedOverSkin)) {
        addSkinData = handedOverSkin;
        handedOverSkin = nullptr;
    } else {
        addSkinData = ShopMgr::GetRandomOne();
    }
    if (!addSkinData) {
        setShown(bubble, false);
        return;
    }
    // UpdateGift may run while a box is opening; the bubble then stays hidden until OnCloseBox
    // calls it again.
    setShown(bubble, !openingBox_);
    if (eng::SceneObject* b = bubble.get()) AniTool::SetAdBtnAni(*b, 1, 2.5f);
    if (skinIcon) SkinIconLook::Show(*skinIcon, *addSkinData, false);
    if (textSkinName) textSkinName->setText(addSkinData->LocalizedName());
}

void MenuShop::BtnBuy() {
    if (openingBox_ || !addSkinData) return;
    GameData& d = DataMgr::Data();
    // Read once, before shopCount goes up, because the price grows with each purchase. The check,
    // the stored balance and the coin display thus all use the same amount.
    const int cost = CoinManager::GetShopCost();
    if (d.coin < cost || d.HasAvatar(*addSkinData)) return;
    openingBox_ = true;
    // Kept apart from addSkinData, which UpdateGift may replace while the animation runs; the
    // reveal has to show the skin that was paid for.
    openedSkin_ = addSkinData;
    setShown(bubble, false);
    setShown(btnBuy, false);
    setShown(btnClose, false);
    setShown(goGift, true);
    if (eng::Animator* a = atrBox.get()) {
        a->object().setActive(true);
        a->play("box");
    }
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE("getBox");
    // Skin, coins and count are changed and saved together before the animation goes on, so
    // leaving the screen halfway loses neither the skin nor the payment.
    d.AddAvatar(*openedSkin_);
    d.AddCoin(-int64_t(cost));
    d.shopCount = GameData::SaturatingAdd(d.shopCount, 1);
    DataMgr::SaveAll();
    if (CoinManager* c = Coins()) c->SubCoin(cost);
    UpdateState();
    // Without the box animation nothing would call back: open and close at once.
    if (!atrBox) {
        OnOpenedBox();
        OnCloseBox();
    }
}

void MenuShop::OnOpenedBox() {
    // Ignores an event that arrives with no purchase under way.
    if (!openedSkin_) return;
    setShown(goGuangYun, true);
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE("getDateLogin");
    DataMgr::Data().ChangeAvatar(*openedSkin_);
    DataMgr::SaveAll();
    TimedCallbacks::CallWaitForSeconds(*this, 0.2f, [this] {
        // The purchase may have been wound up during the wait. With no animator and a
        // closeBoxDelay of 0.1, OnCloseBox clears openedSkin_ at 0.1 s and this step at 0.2 s must
        // stop.
        if (!openedSkin_) return;
        eng::Image* light = spriteLight.get();
        eng::Image* skin = spriteSkin.get();
        if (light) {
            light->object().setActive(true);
            light->object().setLocalScale({0, 0, 1});
            eng::Color c = light->color();
            c.a = 0;
            light->setColor(c);
        }
        if (skin) {
            skin->object().setActive(true);
            SkinIconLook::Show(*skin, *openedSkin_, false);
            skin->object().setLocalScale({0, 0, 1});
        }
        // Light and skin grow together for 0.3 s, the light to half size and 0.9 opacity. Then the
        // title appears and the skin wobbles for 0.1 + 3 × 0.1 + 0.1 s, so the reveal lasts 0.8 s,
        // well inside the default closeBoxDelay of 3.
        eng::Sequence s = eng::Sequence::create();
        if (light) {
            s.join(eng::scaleTo(light->object(), 0.5f, 0.3f));
            s.join(eng::fadeTo(*light, 0.9f, 0.3f));
        }
        if (skin) s.join(eng::scaleTo(skin->object(), 1, 0.3f));
        eng::Ref<MenuShop> self = ref<MenuShop>();
        s.appendCallback([self] {
            MenuShop* m = self.get();
            if (!m || !m->openedSkin_) return;
            setShown(m->goGiftTitle, true);
            if (m->textTitle) m->textTitle->setText(m->openedSkin_->LocalizedName());
        });
        if (skin) {
            eng::SceneObject& o = skin->object();
            s.append(eng::scaleTo(o, eng::Vec3{1.15f, 0.85f, 0.5f}, 0.1f).setEase(eng::Ease::OutQuad));
            // Three passes back and forth end on the tall shape, from which the last tween returns
            // to normal size.
            s.append(eng::scaleTo(o, eng::Vec3{0.85f, 1.15f, 0.5f}, 0.1f)
                         .setEase(eng::Ease::InOutQuad)
                         .setLoops(3, eng::LoopType::Yoyo));
            s.append(eng::scaleTo(o, 1, 0.1f).setEase(eng::Ease::OutQuad));
        }
    });
}

void MenuShop::OnCloseBox() {
    TimedCallbacks::CallWaitForSeconds(*this, closeBoxDelay, [this] {
        setShown(goGuangYun, false);
        setShown(spriteSkin, false);
        if (atrBox) {
            atrBox->play("Idle");
            atrBox->object().setActive(false);
        }
        setShown(goGift, false);
        setShown(goGiftTitle, false);
        setShown(spriteLight, false);
        // Cleared before UpdateGift, which would otherwise keep the bubble hidden.
        openingBox_ = false;
        openedSkin_ = nullptr;
        // Shown before UpdateState, which hides the button again if that was the last skin. The
        // other way round, a sold-out shop would still show it.
        setShown(btnBuy, true);
        setShown(btnClose, true);
        UpdateState();
        UpdateGift();
    });
}

// Only the close button reports the event; the back key goes straight to TransitionToMain.
void MenuShop::OnTransitionMain() {
    MixpanelMgr::Point_popupShop("close");
    TransitionToMain();
}

void MenuShop::TransitionToMain() {
    if (SceneMgr* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::Home);
}
