#include "game/economy/PropBtn_Fast.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColorEffect.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/IRunSession.h"
#include "game/economy/PopupBuyProp.h"
#include "game/economy/PropMgr.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(PropBtn_Fast);

void PropBtn_Fast::read(eng::FieldReader& f) {
    f.readEnum("gameMode", gameMode);
    f.readRef("btnUse", btnUse);
    f.readRef("btnBuy", btnBuy);
    f.readRef("textCount", textCount);
    f.readRef("menuLevel", menuLevel);
    f.readRef("menuSurvival", menuSurvival);
    f.read("speedMulti", speedMulti);
    f.read("duration", duration);
}

void PropBtn_Fast::onCreate() {
    if (eng::Button* b = btnUse.get()) b->onClick.addListener(this, [this] { BtnUse(); });
    if (eng::Button* b = btnBuy.get()) b->onClick.addListener(this, [this] { BtnBuy_ShowPopup_BuyProp(); });
}

void PropBtn_Fast::onEnable() { UpdateState(); }

int PropBtn_Fast::GetCount() const { return PropMgr::PrefsCount_Fast(); }

bool PropBtn_Fast::IsShow() const { return gameMode == EuGameMode::survival || DataMgr::Data().stage > 3; }

bool PropBtn_Fast::IsCanNotClick() const {
    const IRunSession* run = RunSession::Current();
    return run && run->PropFastBlocked();
}

void PropBtn_Fast::UpdateState() {
    if (!IsShow()) {
        if (object().activeSelf()) object().setActive(false);
        return;
    }
    if (!object().activeSelf()) object().setActive(true);
    const int count = GetCount();
    if (eng::Button* b = btnUse.get()) b->object().setActive(count > 0);
    if (eng::Button* b = btnBuy.get()) b->object().setActive(count <= 0);
    if (count > 0) {
        if (eng::Text* t = textCount.get()) t->setText(std::to_string(count));
    }
    RefreshUsable();
}

void PropBtn_Fast::RefreshUsable() {
    const bool usable = !IsCanNotClick();
    if (usable == shownUsable_) return;
    shownUsable_ = usable;
    for (eng::Button* b : {btnUse.get(), btnBuy.get()}) {
        if (b) b->setInteractable(usable);
    }
    std::vector<eng::UiColorEffect*> looks;
    object().getComponentsInChildren(looks, true);
    for (eng::UiColorEffect* look : looks) {
        if (look->enabled() == usable) look->setEnabled(!usable);
    }
}

void PropBtn_Fast::BtnUse() {
    if (IsCanNotClick()) return;
    MixpanelMgr::Point_Prop_Click("speedup");
    PropMgr::SetPrefsCount_Fast(GetCount() - 1);
    RunFast();
}

void PropBtn_Fast::RunFast() {
    MixpanelMgr::Point_Prop_Click("speedup");
    IRunSession* run = RunSession::Current();
    Random rng;
    const float d = duration + static_cast<float>(rng.Next(-1, 2));
    if (!run || !run->StartPropFast(speedMulti, d)) {
        eng::Log::error("menu==null");
        return;
    }
    UpdateState();
}

void PropBtn_Fast::BtnBuy_ShowPopup_BuyProp() {
    if (IsCanNotClick()) return;
    SceneMgr::SetTimeScale(0);
    auto self = ref<PropBtn_Fast>();
    OpenBuyPopup([] { SceneMgr::SetTimeScale(1); },
                 [self] {
                     SceneMgr::SetTimeScale(1);
                     if (auto* s = self.get()) s->RunFast();
                     if (CoinManager* coins = CoinManager::Ins()) coins->SubCoin(cost);
                     DataMgr::Data().coin -= cost;
                     DataMgr::SaveAll();
                 },
                 [self] {
                     SceneMgr::SetTimeScale(1);
                     if (auto* s = self.get()) s->RunFast();
                 });
}

void PropBtn_Fast::OpenBuyPopup(std::function<void()> close, std::function<void()> buyCoin,
                                std::function<void()> buyAd) {
    PopupBuyProp::ShowDialog(std::move(close), std::move(buyCoin), std::move(buyAd));
}
