/*
 * Shows a popup with a coin gift, pays it after a delay and flies it to a target. Show creates the
 * popup or finds the current one and sets its amount and positions; onStart then plays the
 * entrance and starts the payDelay timer. Pay credits the coins, plays the exit and ends in
 * OnClose, which destroys the object. The static instance keeps it to one popup at a time, and
 * onDestroy frees that place.
 */
#include "game/home/PanelEntranceGift.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/economy/CoinManager.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(PanelEntranceGift);

void PanelEntranceGift::read(eng::FieldReader& f) {
    f.readRef("textCoinCount", textCoinCount);
    f.readRef("rectMain", rectMain);
    f.readRef("canvaGroup", canvaGroup);
    f.readRef("canvaBG", canvaBG);
    f.readRef("canvas", canvas);
    f.read("payDelay", payDelay);
}

// Returns null when there is no world or the template gives no such component. The positions and
// the amount are set after instantiation, so onStart must not run before this returns. A null
// position leaves the earlier value in place.
PanelEntranceGift* PanelEntranceGift::Show(eng::RectTransform* fromPos, eng::RectTransform* targetPos, eng::Camera*) {
    PanelEntranceGift* p = instance.get();
    if (!p) {
        eng::World* w = eng::World::current();
        eng::SceneObject* o = w ? w->instantiate(TemplatePath) : nullptr;
        p = o ? o->getComponent<PanelEntranceGift>() : nullptr;
        if (!p) return nullptr;
        o->setLocalScale({1, 1, 1});
        instance = eng::refTo(p);
    }
    // The amount is drawn once per popup: showing again before it paid keeps it.
    if (!p->paid_ && p->coinCount == 0) p->coinCount = CoinManager::GetAddCount_EntranceGift();
    if (fromPos) p->from_ = fromPos->object().position();
    if (targetPos) p->target_ = targetPos->object().position();
    return p;
}

void PanelEntranceGift::onStart() {
    if (textCoinCount) textCoinCount->setText("+" + std::to_string(coinCount));
    eng::RectTransform* main = rectMain.get();
    if (main) {
        main->object().setPosition(from_);
        main->object().setLocalScale({0, 0, 1});
    }
    if (canvaGroup) canvaGroup->setAlpha(0);
    if (canvaBG) canvaBG->setAlpha(0);
    eng::Sequence s = eng::Sequence::create();
    if (canvaGroup) s.join(eng::fadeTo(*canvaGroup, 1, 0.5f));
    if (canvaBG) s.join(eng::fadeTo(*canvaBG, 1, 0.5f));
    if (main) {
        s.join(eng::anchorPosTo(*main, {0, 0}, 0.5f));
        // Appended, so the panel reaches the centre at scale 0 and grows there, fully open after 1
        // s. A payDelay below that would start the exit while the entrance still runs.
        s.append(eng::scaleTo(main->object(), 1, 0.5f));
    }
    TimedCallbacks::CallWaitForSeconds(*this, payDelay, [this] { Pay(); });
}

void PanelEntranceGift::Pay() {
    if (paid_) return;
    // Set before anything else, so the gift is credited once however often Pay is called.
    paid_ = true;
    if (CoinManager* coins = CoinManager::Ins()) {
        coins->AddCoin_Reawrd(coinCount);
    } else {
        // Without a CoinManager the coins go straight into the stored data, which is then saved
        // here.
        DataMgr::Data().AddCoin(coinCount);
        DataMgr::SaveAll();
    }
    eng::RectTransform* main = rectMain.get();
    eng::Sequence s = eng::Sequence::create();
    if (canvaBG) s.join(eng::fadeTo(*canvaBG, 0, 0.3f));
    if (canvaGroup) s.join(eng::fadeTo(*canvaGroup, 0.2f, 0.5f));
    if (main) {
        s.join(eng::scaleTo(main->object(), 0.2f, 0.5f));
        // The flight follows the 0.5 s shrink, so OnClose comes about 1 s after the payment. The
        // coins are credited before the exit and do not depend on it finishing.
        s.append(eng::moveTo(main->object(), target_, 0.5f));
    }
    eng::Ref<PanelEntranceGift> self = ref<PanelEntranceGift>();
    s.appendCallback([self] {
        if (PanelEntranceGift* p = self.get()) p->OnClose();
    });
    s.setTarget(self);
}

void PanelEntranceGift::OnClose() {
    object().setActive(false);
    world().destroy(&object());
}

void PanelEntranceGift::onDestroy() {
    // Clears the entry only if it is still this popup's own, so a late teardown cannot drop a
    // newer one.
    if (instance.get() == this) instance = {};
}
