#include "game/economy/PanelRewardDetial_Level.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/data/DataMgr.h"
#include "game/economy/IRunSession.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(PanelRewardDetial_Level);

void PanelRewardDetial_Level::read(eng::FieldReader& f) {
    f.readRef("panelResult", panelResult);
    f.readRef("progressText", progressText);
    f.readRef("slider", slider);
    f.readRef("icon", icon);
    f.read("barTime", barTime);
}

float PanelRewardDetial_Level::InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

void PanelRewardDetial_Level::Show() {
    if (const IRunSession* run = RunSession::Current()) run->LevelRewardSkin(skin_Next, prev);
    if (!skin_Next || skin_Next->name.empty() || skin_Next->value <= 0) {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    if (icon) icon->setSprite(PanelBox::IconOf(*skin_Next));
    const int s = DataMgr::Data().stage;
    const float value = static_cast<float>(skin_Next->value);
    if (progressText) progressText->setText(std::to_string(s - 1) + "/" + std::to_string(skin_Next->value));
    if (!slider) return;
    const float from = InverseLerp(static_cast<float>(prev), value, static_cast<float>(s - 2));
    const float to = std::clamp(static_cast<float>(s - 1) / value, 0.0f, 1.0f);
    slider->setFillAmount(from);
    TimedCallbacks::SafeStopSequence(*this, bar_);
    eng::Ref<eng::Image> bar = slider;
    bar_ = TimedCallbacks::CallLerp(*this, barTime, [bar, from, to](float t) {
        if (bar) bar->setFillAmount(from + (to - from) * t);
    });
}
