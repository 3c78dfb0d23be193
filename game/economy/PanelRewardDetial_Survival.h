#pragma once
// Survival's detail block in the reward panel: the run's score, the best
// score (already updated by the run's end), a mark when the run set a new
// record, and the bar towards the next score gift. The run's figures come
// from the live run (IRunSession); without one (a preview) the fields are
// used as set.

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelRewardDetial_Base.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class SceneObject;
}
class PanelReward;

class PanelRewardDetial_Survival : public PanelRewardDetial_Base {
public:
    eng::Ref<PanelReward> panelResult;
    eng::Ref<eng::SceneObject> rectNewRecord;
    eng::Ref<eng::Text> tmpHighScore;
    eng::Ref<eng::Text> tmpCurrectSocre;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> textCurrent;
    eng::Ref<eng::Text> textRewardNeed;
    eng::Ref<eng::Image> slider;  // a filled image: the bar
    int count = 0;                // the run's score
    bool isNewScore = false;
    float barTime = 0.5f;

    void Show() override;
    float BarValue() const { return slider ? slider->fillAmount() : 0.0f; }

    // Fields: panelResult, rectNewRecord, tmpHighScore, tmpCurrectSocre, icon,
    // textCurrent, textRewardNeed, slider (object paths), barTime.
    void read(eng::FieldReader& fields) override;

private:
    void ShowSkin(int current);
    SequenceHandle bar_;
};
