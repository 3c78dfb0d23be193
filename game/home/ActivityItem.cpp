#include "game/home/ActivityItem.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/home/SkinIconLook.h"
#include "game/ui/AniTool.h"

ENGINE_REGISTER_COMPONENT(ActivityItem);

namespace {
void setShown(eng::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
template <class C>
void setShown(const eng::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->object().setActive(on);
}
}  // namespace

void ActivityItem::read(eng::FieldReader& f) {
    f.readRef("imgIcon", imgIcon);
    f.readRef("textName", textName);
    f.readRef("goDuigou", goDuigou);
    f.readRef("goReceived", goReceived);
    f.readRef("btnBuy", btnBuy);
    f.readRef("textCondition_Coin", textCondition_Coin);
    f.readRef("priceText", priceText);
    f.readRef("btnRv", btnRv);
    f.readRef("btnGet", btnGet);
    f.readRef("textCondition", textCondition);
    f.readRef("process", process);
    f.readRef("progressText", progressText);
    f.readRef("transAd", transAd);
}

eng::Image* ActivityItem::Fill() const {
    eng::SceneObject* bar = process.get();
    if (!bar) return nullptr;
    std::vector<eng::Image*> images;
    bar->getComponentsInChildren<eng::Image>(images, true);
    for (eng::Image* i : images) {
        if (i->type() == eng::Image::Type::Filled) return i;
    }
    return nullptr;
}

void ActivityItem::Initialize(const GameData& record, SkinPtr skin, Action onClickBuy, Action onClickRv,
                              Action onClickGet) {
    skinData = std::move(skin);
    buy_ = std::move(onClickBuy);
    rv_ = std::move(onClickRv);
    get_ = std::move(onClickGet);
    if (!bound_) {
        bound_ = true;
        if (btnBuy)
            btnBuy->onClick.addListener(this, [this] {
                if (buy_) buy_(*this);
            });
        if (btnRv)
            btnRv->onClick.addListener(this, [this] {
                if (rv_) rv_(*this);
            });
        if (btnGet)
            btnGet->onClick.addListener(this, [this] {
                if (get_) get_(*this);
            });
    }
    UpdateNode(record);
}

void ActivityItem::UpdateNode(const GameData& record) {
    if (!skinData) return;
    const SkinData& s = *skinData;
    const bool owned = record.HasAvatar(s);
    if (imgIcon) SkinIconLook::Show(*imgIcon, s, s.dark && !owned);
    if (textName) textName->setText(s.LocalizedName());
    setShown(goDuigou.get(), false);
    setShown(goReceived.get(), false);
    setShown(btnBuy, false);
    setShown(textCondition_Coin, false);
    setShown(btnRv, false);
    setShown(btnGet, false);
    setShown(textCondition, false);
    setShown(process.get(), false);
    setShown(progressText, false);
    if (btnBuy) btnBuy->setInteractable(true);
    const std::string condition = s.TypeText();
    if (textCondition) textCondition->setText(condition);
    if (textCondition_Coin) textCondition_Coin->setText(condition);

    if (s.ConditionType() == ObtainType::ActivityCoin) {
        setShown(btnBuy, true);
        setShown(textCondition_Coin, true);
        if (btnBuy) btnBuy->setInteractable(record.coin >= s.value);
        if (priceText) priceText->setText(std::to_string(s.value));
    } else {
        setShown(process.get(), true);
        setShown(textCondition, true);
        setShown(progressText, true);
        const bool met = s.IsConditionEnough(record);
        setShown(btnGet, met);
        int count = 0;
        if (s.ConditionType() == ObtainType::ActivityLevel) {
            count = record.activitLevelCount;
        } else if (s.ConditionType() == ObtainType::ActivityRv) {
            count = record.activityAdCount;
            setShown(btnRv, !met);
            if (!met && transAd) AniTool::SetAdBtnAni(*transAd, 1, 2.5f);
        }
        // Counters below zero (no activity seen yet) or beyond the goal show as the goal's range.
        const int shownCount = std::clamp(count, 0, std::max(s.value, 0));
        if (eng::Image* fill = Fill()) fill->setFillAmount(s.value > 0 ? float(shownCount) / float(s.value) : 1.0f);
        if (progressText) progressText->setFormat("{0}/{1}", shownCount, s.value);
    }
    if (owned) {
        setShown(goDuigou.get(), true);
        setShown(goReceived.get(), true);
        setShown(btnBuy, false);
        setShown(btnGet, false);
        setShown(btnRv, false);
    }
}
