#pragma once
// The level run's user interface: the tips, the progress bar, the present
// icon and the reward panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/MenuBase.h"

namespace eng {
class SceneObject;
}
class Gaming_Level;
class GameStateTips;
class StageProgress;
class PanelReward;

class MenuGaming_Level : public MenuBase {
public:
    eng::Ref<Gaming_Level> gameMgr;
    eng::Ref<eng::SceneObject> giftBoxIcon;
    eng::Ref<GameStateTips> gameStateTips;
    eng::Ref<StageProgress> levelProgress;
    eng::Ref<PanelReward> panelResult;

    // The progress bar's title for the record's stage.
    void Initialize();
    void UpdateStageProgress();

    // Fields: gameMgr, giftBoxIcon, gameStateTips, levelProgress, panelResult.
    void read(eng::FieldReader& fields) override;
    void onStart() override;
};
