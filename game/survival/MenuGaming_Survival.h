#pragma once
// The survival run's user interface: the best score, the cat counter, the
// score box, the new-record banner, the tips and the reward panel.
#include "engine/core/Ref.h"
#include "game/ui/MenuBase.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng
class Gaming_Survival;
class GameStateTips;
class CatCountTips;
class PanelReward;
class ScoreBox;
class HintNewRecord;

class MenuGaming_Survival : public MenuBase {
public:
    eng::Ref<Gaming_Survival> gameMgr;
    eng::Ref<GameStateTips> gameStateTips;
    eng::Ref<eng::Text> textHeight;  // the best score
    eng::Ref<CatCountTips> catCount;
    eng::Ref<eng::SceneObject> goCatCount;
    eng::Ref<PanelReward> panelResult;
    eng::Ref<ScoreBox> scoreBox;
    eng::Ref<HintNewRecord> hintNewRecord;

    // The record's best score into textHeight.
    void UpdateState();

    // Fields: gameMgr, gameStateTips, textHeight, catCount, goCatCount,
    // panelResult, scoreBox, hintNewRecord (object paths).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
