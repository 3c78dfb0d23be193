/*
 * Sets up the scene behind the home menu and lends it to the skin menu. onCreate picks the stage
 * by the saved mode and then initializes the menu; onStart dresses the girl and the cat from the
 * record. While the skin menu is open, the callbacks from Showcase change skins and slide the
 * camera pivot, and the close step in OpenSkinPanel puts the menu, the cat and the pivot back.
 * These callbacks hold a Ref to this object and check it before use.
 */
#include "game/home/HomeMgr.h"

#include "game/ui/PopupDataNotice.h"

#include "game/run/RunAvatar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/base/Const.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/home/LevelGroup.h"
#include "game/home/MenuHome.h"
#include "game/run/CameraPivot.h"
#include "game/run/Cat.h"
#include "game/run/Girl.h"
#include "game/run/StageMgr_Level.h"
#include "game/skins/MenuSkin.h"
#include "game/survival/StageMgr_Survival.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/GameMgr.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(HomeMgr);

void HomeMgr::read(eng::FieldReader& f) {
    f.readRef("stageMgr_Level", stageMgr_Level);
    f.readRef("stageMgr_Survival", stageMgr_Survival);
    f.readRef("mainUI", mainUI);
    f.readRef("cameraPivot", cameraPivot);
    f.readRef("girl", girl);
    f.read("avatarPivotY", avatarPivotY);
    f.read("catPivotY", catPivotY);
}

void HomeMgr::onCreate() {
    // Taken before this class moves the pivot, as the skin menu's close step returns to this
    // height.
    if (CameraPivot* pivot = cameraPivot.get()) restPivotY = pivot->object().position().y;
    const int stage = DataMgr::Data().stage;
    // Survival mode with no survival stage set falls through to the level stage.
    if (PrefsMgr::IsInSurvival() && stageMgr_Survival) {
        // The endless stage behind the menu; its triggers reach this screen, which ignores them.
        stageMgr_Survival->object().setActive(true);
        stageMgr_Survival->Initialize(this);
        if (stageMgr_Level) stageMgr_Level->object().setActive(false);
    } else {
        if (stageMgr_Level) stageMgr_Level->object().setActive(true);
        if (stageMgr_Survival) stageMgr_Survival->object().setActive(false);
        if (stageMgr_Level) stageMgr_Level->Initialize(stage);
    }
    if (mainUI) mainUI->Initialize();
}

void HomeMgr::onStart() {
    MixpanelMgr::Post_AppVersion();
    MixpanelMgr::Post_EnterMain();
    PointMgr::PostOnlyFirst(PointConst::enterMain_first);
    GameMgr::ResetState();
    GameData& record = DataMgr::Data();
    if (Girl* g = girl.get()) {
        g->Initialize(this, record.stage, nullptr);
        g->ChangeAvatar();
    }
    // An id below the default is replaced in the record itself, so the lookup below and later
    // readers see the same cat.
    if (record.catId < Const::DefaultCatId) record.catId = Const::DefaultCatId;
    if (auto row = SkinSheetMgr::GetData(record.catId)) ChangeAvatar(*row, false);
    if (CoinManager* coins = CoinManager::Ins()) coins->ChangeCoin(record.coin);
    // Counts the starts of this screen: a missing key reads as 0, so the first start stores 1.
    CryptoPrefs::SetInt(PrefsMgr::Keys::SurvivalTime, CryptoPrefs::GetInt(PrefsMgr::Keys::SurvivalTime, 0) + 1);
    // What happened to the saved data at start (a copy kept aside, a folder that cannot be saved to).
    PopupDataNotice::ShowPending();
}

void HomeMgr::BeginCatAction(CatActionTrigger& trigger) {
    // gameState begins as None and this class never changes it, so a stage's trigger stops here
    // unless other code sets Revival or Running.
    if (gameState != GameState::Revival && gameState != GameState::Running) return;
    if (Cat* c = cat.get()) c->BeginAction(trigger);
}

void HomeMgr::CancelCatAction(CatCancelTrigger& trigger) {
    if (gameState != GameState::Revival && gameState != GameState::Running) return;
    if (Cat* c = cat.get()) c->CancelAction(trigger);
}

void HomeMgr::ChangeAvatar(const SkinData& skin, bool isGacha) {
    RunAvatar::Apply(*this, cat, girl.get(), skin, isGacha);
    // A cat skin changed during the showcase needs its own call to show the cat, because
    // ShowcaseCat(true) returns early while the flag is already set.
    if (showcasingCat_ && skin.Category() == SkinType::Cat) {
        if (Cat* c = cat.get()) c->ActivityShow();
    }
    // The strip's icon shows the girl's outfit, so other skins leave it as it is.
    if (skin.Category() != SkinType::Girl) return;
    if (LevelGroup* strip = world().findFirst<LevelGroup>()) strip->Refresh(DataMgr::Data().stage);
}

void HomeMgr::MoveCameraTo(float y) {
    // The slide in progress is stopped first, so that two of them never write the pivot's height
    // in turn. The new one starts from wherever the pivot stands.
    TimedCallbacks::SafeStopSequence(*this, cameraPivotMoveCoroutine);
    CameraPivot* pivot = cameraPivot.get();
    if (!pivot) return;
    auto pivotRef = pivot->object().ref();
    const float from = pivot->object().position().y;
    cameraPivotMoveCoroutine = TimedCallbacks::CallLerp(*this, 0.5f, [pivotRef, from, y](float t) {
        if (eng::SceneObject* o = pivotRef.get()) {
            eng::Vec3 p = o->position();
            // From -0.9 to -4.5, an eased value of 0.5 gives -0.9 - 3.6 * 0.5 = -2.7. The position
            // is read afresh at each step, so x and z keep any change made meanwhile.
            p.y = from + (y - from) * FloatExtentions::EaseInOutSinusoidal(t);
            o->setPosition(p);
        }
    });
}

void HomeMgr::ShowAvatar() {
    ShowcaseCat(false);
    MoveCameraTo(avatarPivotY);
}

void HomeMgr::ShowCat() {
    ShowcaseCat(true);
    MoveCameraTo(catPivotY);
}

void HomeMgr::ShowcaseCat(bool on) {
    if (on == showcasingCat_) return;
    // Set even when there is no cat, so that ChangeAvatar can show one that arrives later in the
    // showcase.
    showcasingCat_ = on;
    Cat* c = cat.get();
    if (!c) return;
    if (on)
        c->ActivityShow();
    else
        c->ImmediateHide();
}

void HomeMgr::OpenSkinPanel() {
    PrefsMgr::SetFlag_Iv_OpenedSkinMenu(true);
    if (CameraPivot* pivot = cameraPivot.get()) {
        eng::Vec3 p = pivot->object().position();
        // The skin menu opens on the girl, so the pivot jumps to her height without a slide.
        p.y = avatarPivotY;
        pivot->object().setPosition(p);
    }
    if (mainUI) mainUI->HideDialog();
    auto self = ref<HomeMgr>();
    auto onClose = [self] {
        HomeMgr* h = self.get();
        if (!h) return;
        if (h->mainUI) h->mainUI->ShowDialog();
        h->ShowcaseCat(false);
        // A slide still under way would overwrite the height set below, so it has to stop first.
        TimedCallbacks::SafeStopSequence(*h, h->cameraPivotMoveCoroutine);
        if (CameraPivot* pivot = h->cameraPivot.get()) {
            eng::Vec3 p = pivot->object().position();
            // Back to where the screen started (this scene's framing, not 0).
            p.y = h->restPivotY;
            pivot->object().setPosition(p);
        }
        if (h->mainUI) h->mainUI->UpdateBadge();
    };
    MenuSkin::ShowDialog(Showcase(), onClose);
}

SkinShowcase HomeMgr::Showcase() {
    auto self = ref<HomeMgr>();
    SkinShowcase s;
    s.changeAvatar = [self](const SkinData& skin, bool isGacha) {
        if (HomeMgr* h = self.get()) h->ChangeAvatar(skin, isGacha);
    };
    s.showAvatar = [self] {
        if (HomeMgr* h = self.get()) h->ShowAvatar();
    };
    s.showCat = [self] {
        if (HomeMgr* h = self.get()) h->ShowCat();
    };
    return s;
}
