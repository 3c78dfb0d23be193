#pragma once
// Level mode's detail block: how far the player has come towards the next
// level-reward skin ("4/10" and a bar), with the skin's icon. The skin and the
// level the bar starts from come from the live run (IRunSession); without one
// (a preview) skin_Next and prev are used as set.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SkinData.h"
#include "game/economy/PanelRewardDetial_Base.h"
#include "game/timing/SequenceHandle.h"

class PanelReward;

class PanelRewardDetial_Level : public PanelRewardDetial_Base {
public:
    eng::Ref<PanelReward> panelResult;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::Image> slider;  // a filled image: the bar
    eng::Ref<eng::Image> icon;
    std::shared_ptr<const SkinData> skin_Next;
    int prev = 0;
    float barTime = 0.5f;

    static float InverseLerp(float a, float b, float v);

    void Show() override;
    float BarValue() const { return slider ? slider->fillAmount() : 0.0f; }

    void read(eng::FieldReader& fields) override;

private:
    SequenceHandle bar_;
};
