/*
 * Fills one calendar row from the player's record and a skin, then shows the one state that
 * applies. Initialize can be called again on the same row: it swaps the skin and the two claim
 * actions, while the button listeners stay bound.
 */
#include "game/home/DateLoginItem.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/home/SkinIconLook.h"
#include "game/ui/AniTool.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(DateLoginItem);

void DateLoginItem::read(eng::FieldReader& f) {
    f.readRef("nameText", nameText);
    f.readRef("progressText", progressText);
    f.readRef("slider", slider);
    f.readRef("icon", icon);
    f.readRef("btnAd", btnAd);
    f.readRef("btnGet", btnGet);
    f.readRef("checkMark", checkMark);
    f.readRef("imgQuestion", imgQuestion);
    f.readRef("transAd", transAd);
}

void DateLoginItem::Initialize(const GameData& record, SkinPtr s, std::function<void()> actionAdGet,
                               std::function<void()> actionFreeGet) {
    skin = std::move(s);
    adGet_ = std::move(actionAdGet);
    freeGet_ = std::move(actionFreeGet);
    // A null skin still replaces the stored actions but leaves the row's visuals as they were.
    if (!skin) return;
    // Listeners are added once and read adGet_ and freeGet_ at click time, so a later Initialize
    // changes the action without a click firing twice.
    if (!bound_) {
        bound_ = true;
        if (btnAd)
            btnAd->onClick.addListener(this, [this] {
                if (adGet_) adGet_();
            });
        if (btnGet)
            btnGet->onClick.addListener(this, [this] {
                if (freeGet_) freeGet_();
            });
    }
    const int count = record.dailyLoginCount, value = skin->value;
    if (icon) SkinIconLook::Show(*icon, *skin, false);
    // The shown count is capped at the goal: 9 days toward a value of 7 reads as 7 of 7. The fill
    // below treats a value of 0 as full, which avoids dividing by zero.
    if (progressText) progressText->setFormat(LanguageMgr::GetWordUI("dateDay"), std::min(count, value), value);
    if (slider) slider->setFillAmount(value > 0 ? float(count) / float(value) : 1.0f);
    // All state marks are cleared first, so a reused row keeps nothing from its previous skin.
    if (imgQuestion) imgQuestion->setActive(false);
    if (btnGet) btnGet->object().setActive(false);
    if (btnAd) btnAd->object().setActive(false);
    if (checkMark) checkMark->setActive(false);

    const bool owned = record.HasAvatar(*skin);
    const bool reached = count >= value;
    if (nameText) nameText->setText(SkinIconLook::NameOf(*skin, !owned && !reached));
    // Ownership wins over the day count. For an unowned skin of value 7, 5 days leaves only the
    // progress, or the question mark if it is dark, and 7 days offers the video; a value of 1 is
    // free once reached.
    if (owned) {
        if (checkMark) checkMark->setActive(true);
        if (icon) SkinIconLook::SetGrey(icon->object());
    } else if (!reached) {
        if (skin->dark) {
            if (icon) SkinIconLook::Show(*icon, *skin, true);
            if (imgQuestion) imgQuestion->setActive(true);
        }
    } else if (value == 1) {
        if (btnGet) btnGet->object().setActive(true);
    } else {
        if (btnAd) btnAd->object().setActive(true);
    }
}

void DateLoginItem::onEnable() {
    if (eng::SceneObject* t = transAd.get()) AniTool::SetAdBtnAni(*t, 1, 2.5f);
}
