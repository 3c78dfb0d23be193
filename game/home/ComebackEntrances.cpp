/*
 * Sets four home entrances active or inactive from the run count in PrefsMgr, and does so again
 * whenever the component is enabled.
 */
#include "game/home/ComebackEntrances.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/data/PrefsMgr.h"
#include "game/home/BtnActivity.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/BtnShop.h"

ENGINE_REGISTER_COMPONENT(ComebackEntrances);

void ComebackEntrances::read(eng::FieldReader& f) {
    f.readRef("btnSignIn", btnSignIn);
    f.readRef("btnShop", btnShop);
    f.readRef("btnEntranceGift", btnEntranceGift);
    f.readRef("btnActivity", btnActivity);
    f.read("revealByRuns", revealByRuns);
}

void ComebackEntrances::onEnable() { UpdateState(); }

namespace {
template <class B>
void show(const eng::Ref<B>& b, bool on) {
    // Compares activeSelf, not the hierarchy state, so a hidden parent causes no repeated
    // setActive; an unset ref is skipped.
    if (B* p = b.get(); p && p->object().activeSelf() != on) p->object().setActive(on);
}
}  // namespace

void ComebackEntrances::UpdateState() {
    if (!revealByRuns) return;
    // With 2 runs the sign-in, shop and gift entrances are on and the activity one is off.
    const int runs = PrefsMgr::CountClickGo();
    show(btnSignIn, runs >= 1);
    show(btnShop, runs >= 2);
    show(btnEntranceGift, runs >= 2);
    // The activity entrance then hides itself again when no activity is current.
    show(btnActivity, runs >= 3);
}
