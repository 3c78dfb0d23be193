#include "game/economy/PanelRewardDetial_Survival.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/data/DataMgr.h"
#include "game/economy/IRunSession.h"
#include "game/economy/PanelBox.h"
#include "game/economy/SurvivalGifts.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(PanelRewardDetial_Survival);

void PanelRewardDetial_Survival::read(eng::FieldReader& f) {
    f.readRef("panelResult", panelResult);
    f.readRef("rectNewRecord", rectNewRecord);
    f.readRef("tmpHighScore", tmpHighScore);
    f.readRef("tmpCurrectSocre", tmpCurrectSocre);
    f.readRef("icon", icon);
    f.readRef("textCurrent", textCurrent);
    f.readRef("textRewardNeed", textRewardNeed);
    f.readRef("slider", slider);
    f.read("barTime", barTime);
}

void PanelRewardDetial_Survival::Show() {
    if (const IRunSession* run = RunSession::Current()) run->SurvivalResult(count, isNewScore);
    object().setActive(true);
    if (eng::SceneObject* mark = rectNewRecord.get()) mark->setActive(isNewScore);
    if (tmpCurrectSocre) tmpCurrectSocre->setText(std::to_string(count));
    if (tmpHighScore) tmpHighScore->setText(std::to_string(DataMgr::Data().highScore));
    ShowSkin(count);
}

void PanelRewardDetial_Survival::ShowSkin(int current) {
    auto gift = SurvivalGifts::Target(DataMgr::Data().highScore);
    if (textCurrent) textCurrent->setText(std::to_string(current));
    // Every gift reached below the new best: the bar stands full, no icon.
    if (icon) {
        icon->object().setActive(gift != nullptr);
        if (gift) icon->setSprite(PanelBox::IconOf(*gift));
    }
    if (textRewardNeed) textRewardNeed->setText(gift ? std::to_string(gift->value) : std::string());
    if (!slider) return;
    const float to = gift && gift->value > 0 ? std::clamp(static_cast<float>(current) / gift->value, 0.0f, 1.0f) : 1.0f;
    slider->setFillAmount(0);
    TimedCallbacks::SafeStopSequence(*this, bar_);
    eng::Ref<eng::Image> bar = slider;
    bar_ = TimedCallbacks::CallLerp(*this, barTime, [bar, to](float t) {
        if (bar) bar->setFillAmount(to * t);
    });
}
