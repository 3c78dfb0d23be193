#include "game/economy/PopupBuyProp.h"

#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/economy/PopupBuyPropArgs.h"
#include "game/economy/PropBtn_Fast.h"
#include "game/ui/DialogScene.h"

ENGINE_REGISTER_COMPONENT(PopupBuyProp);

namespace {
constexpr const char* kProp = "speedup";
}

int PopupBuyProp::Cost() { return PropBtn_Fast::cost; }

void PopupBuyProp::ShowDialog(Action actionClose, Action actionBuyCoin, Action actionBuyAd) {
    PopupBuyPropArgs args{std::move(actionClose), std::move(actionBuyCoin), std::move(actionBuyAd)};
    DialogManager::ShowDialog([args] {
        LocalCacheMgr::SaveArgs(args);
        DialogScene::Open(GameScenes::PopupBuyProp, SceneType::Default, [actionClose = args.close] {
            if (actionClose) actionClose();
        });
    });
}

void PopupBuyProp::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("btnBuy_Coin", btnBuy_Coin);
    f.readRef("btnBuy_Ad", btnBuy_Ad);
    f.readRef("btnClose", btnClose);
    f.readRef("textNeedCoin", textNeedCoin);
}

void PopupBuyProp::onCreate() {
    MenuBase::onCreate();
    typeClick = EuPopupProp_Click::close;
    std::optional<PopupBuyPropArgs> args = LocalCacheMgr::FindArgs<PopupBuyPropArgs>();
    if (!args) {
        ReportError(std::string("no actions under the cache tag '") + PopupBuyPropArgs::CacheTag +
                    "'; the popup closes and the game runs on");
        broken_ = true;
        SceneMgr::SetTimeScale(1);
        Hide();
        return;
    }
    close_ = std::move(args->close);
    buyCoin_ = std::move(args->buyCoin);
    buyAd_ = std::move(args->buyAd);

    if (btnBuy_Coin) btnBuy_Coin->onClick.addListener(this, [this] { BtnBuy_Coin(); });
    if (btnBuy_Ad) btnBuy_Ad->onClick.addListener(this, [this] { BtnBuy_Ad(); });
    if (btnClose) btnClose->onClick.addListener(this, [this] { BtnClose(); });
    if (btnBuy_Coin) btnBuy_Coin->setInteractable(DataMgr::Data().coin >= Cost());
    if (textNeedCoin) textNeedCoin->setText(std::to_string(Cost()));
    MixpanelMgr::PointPopup_Prop_Show(kProp);
    PushBackAction([this](bool) { Hide(); });
}

void PopupBuyProp::BtnBuy_Coin() {
    if (isHiding) return;
    // A tap on the greyed button still reaches it; the price is checked again.
    if (DataMgr::Data().coin < Cost()) return;
    MixpanelMgr::PointPopup_Prop_Click(kProp, "money");
    typeClick = EuPopupProp_Click::buyCoin;
    PopBackAction();
}

void PopupBuyProp::BtnBuy_Ad() {
    if (isHiding) return;
    MixpanelMgr::PointPopup_Prop_Click(kProp, "ad");
    AdMgr* ad = AdMgr::Ins();
    if (!ad) return;
    eng::Ref<PopupBuyProp> self = ref<PopupBuyProp>();
    ad->Show_RV(
        EuRvType::rvBuyProp_Fast, nullptr,
        [self] {
            PopupBuyProp* p = self.get();
            if (!p || p->isHiding) return;
            p->typeClick = EuPopupProp_Click::buyAd;
            p->PopBackAction();
        },
        nullptr, false);
}

void PopupBuyProp::BtnClose() {
    if (isHiding) return;
    MixpanelMgr::PointPopup_Prop_Click(kProp, "close");
    typeClick = EuPopupProp_Click::close;
    MixpanelMgr::Point_popupBuyProp("close");
    PopBackAction();
}

void PopupBuyProp::ReleaseQueue() {
    if (released_) return;
    released_ = true;
    if (!broken_ || DialogManager::isShowing) DialogManager::HideDialog();
}

// Torn down with its screen before it closed: the queue must not stay held.
void PopupBuyProp::onDestroy() { ReleaseQueue(); }

void PopupBuyProp::Hide() {
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    AfterOneFrame([this] {
        ReleaseQueue();
        const Action* act = &close_;
        if (typeClick == EuPopupProp_Click::buyAd)
            act = &buyAd_;
        else if (typeClick == EuPopupProp_Click::buyCoin)
            act = &buyCoin_;
        if (*act) (*act)();
        UnloadDialogScene(GameScenes::PopupBuyProp);
    });
}
