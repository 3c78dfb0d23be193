/*
 * Takes a tap through video, coin flight and payout: OnTap requests the rewarded video, the reward
 * callback starts the flight, and OnFlown pays, records the video and saves. The callbacks can run
 * long after the tap, so they hold a Ref and check it instead of capturing a raw pointer.
 */
#include "game/home/BrandAddCoin_Ad.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/FlyCoinMgr.h"
#include "game/home/MenuShop.h"
#include "game/ui/AniTool.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(BrandAddCoin_Ad);

void BrandAddCoin_Ad::read(eng::FieldReader& f) {
    f.readRef("menuShop", menuShop);
    f.readRef("flyCoinMgr", flyCoinMgr);
    f.readRef("tmpAdAddCoinCount", tmpAdAddCoinCount);
    f.readRef("transAd", transAd);
}

void BrandAddCoin_Ad::onEnable() {
    if (tmpAdAddCoinCount) tmpAdAddCoinCount->setText("+" + std::to_string(CoinManager::GetShop_AddCoin()));
    if (eng::SceneObject* t = transAd.get()) AniTool::SetAdBtnAni(*t, 1, 2.5f);
}

void BrandAddCoin_Ad::OnTap() {
    // The tap comes from a collider hit and not from a UI button, so the active state is checked
    // here.
    if (!object().activeInHierarchy()) return;
    if (SoundMgr* s = SoundMgr::Ins()) s->PlayClickButton();
    MixpanelMgr::Point_popupShop("rvAddCoin");
    eng::Ref<BrandAddCoin_Ad> self = ref<BrandAddCoin_Ad>();
    auto reward = [self] {
        BrandAddCoin_Ad* b = self.get();
        if (!b) return;
        FlyCoinMgr* fly = b->flyCoinMgr ? b->flyCoinMgr.get() : FlyCoinMgr::Ins();
        // Without a flight to wait for, the payout happens at once.
        if (!fly) {
            b->OnFlown();
            return;
        }
        fly->FlyShop(
            nullptr,
            [self] {
                if (BrandAddCoin_Ad* me = self.get()) me->OnFlown();
            },
            nullptr);
    };
    if (AdMgr* ad = AdMgr::Ins()) ad->Show_RV(EuRvType::rvShopCoin, nullptr, reward, nullptr, true);
}

void BrandAddCoin_Ad::OnFlown() {
    const int amount = CoinManager::GetShop_AddCoin();
    GameData& d = DataMgr::Data();
    if (CoinManager* coins = CoinManager::Ins()) {
        coins->AddCoin(amount);
        // CoinManager holds the running total, so the record copies it before the save; with no
        // manager the amount goes straight into the record.
        d.coin = coins->OwnCoin();
    } else {
        d.AddCoin(amount);
    }
    d.AddAdCount();
    d.ShowedAdReward(AdRewardType::ShopCoin);
    DataMgr::SaveAll();
    // The shop refreshes last, when the coins and the shown video are already in the record.
    if (MenuShop* shop = menuShop.get()) shop->UpdateState();
}
