#include "game/economy/UnopenedBoxMgr.h"

#include <exception>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/base/DevConfig.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/PanelBox.h"
#include "game/timing/TimedCallbacks.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(UnopenedBoxMgr);

void UnopenedBoxMgr::read(eng::FieldReader& f) {
    f.read("isUse", isUse);
    f.readRef("homeUI", homeUI);
    f.read("openDelay", openDelay);
}

UnopenedBoxMgr::SkinPtr UnopenedBoxMgr::GetAvailableSkin(Random* rng) {
    std::vector<SkinPtr> candidates;
    try {
        const GameData& d = DataMgr::Data();
        for (const auto& row : SkinSheetMgr::DataS()) {
            if (!row || row == heldByOtherBox) continue;
            if (row->IsConditionEnough(d) && !d.HasAvatar(*row)) candidates.push_back(row);
        }
    } catch (const std::exception& e) {
        eng::Log::errorOnce("UnopenedBoxMgr.sheet", std::string("unopened box: no skin sheet: ") + e.what());
        return nullptr;
    }
    if (candidates.empty()) return nullptr;
    Random fresh;
    Random& r = rng ? *rng : fresh;
    return candidates[static_cast<size_t>(r.Next(static_cast<int>(candidates.size())))];
}

bool UnopenedBoxMgr::IsDue() {
    if (DevConfig::Ins().isForceCheckUnopenedBox) return true;
    return PrefsMgr::Flag_Today_DateLogin_Showed() && !PrefsMgr::Flag_Today_UnopenedBox_Showed();
}

void UnopenedBoxMgr::onStart() { CheckOffer(); }

void UnopenedBoxMgr::CheckOffer() {
    if (!isUse || DataMgr::Data().stage <= 1 || isChecked) return;
    isChecked = true;
    if (!IsDue() || !GetAvailableSkin()) return;
    SetStartButtons(false);
    // The skin is chosen when the box opens: by then the other boxes of this
    // start have said which skins they offer.
    TimedCallbacks::CallWaitForSeconds(*this, openDelay, [this] {
        SetStartButtons(true);
        SkinPtr skin = GetAvailableSkin();
        if (!skin) return;
        PrefsMgr::SetFlag_Today_UnopenedBox_Showed(true);
        if (IUnopenedBoxHost* home = homeUI.get()) home->HideDialog();
        OpenBox(skin);
    });
}

void UnopenedBoxMgr::SetStartButtons(bool on) {
    if (IUnopenedBoxHost* home = homeUI.get()) home->SetStartButtonsInteractable(on);
}

void UnopenedBoxMgr::OpenBox(SkinPtr skin) {
    eng::Ref<IUnopenedBoxHost> home = homeUI;
    auto claim = PanelBox::VideoClaim(
        EuRvType::rvUnopenedBox,
        [skin, home] {
            GameData& d = DataMgr::Data();
            d.AddAvatar(*skin);
            d.ChangeAvatar(*skin);
            DataMgr::AddAdCount();  // counts and saves
            if (IUnopenedBoxHost* h = home.get()) h->WearBoxSkin(*skin);
        },
        false);
    auto closed = [home] {
        if (IUnopenedBoxHost* h = home.get()) h->ShowDialog();
        return false;
    };
    PanelBox::Show(EuOpenBoxType::unopenedBox, std::move(skin), claim, closed, false);
}
