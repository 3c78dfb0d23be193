/*
 * Sets the level run's screen to its opening state and feeds the progress bar. onStart shows the
 * bar and hides the rest, Initialize gives the bar the saved stage, and UpdateStageProgress copies
 * the stage manager's progress into it. A reference that is not set skips its own part only.
 */
#include "game/run/MenuGaming_Level.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "game/data/DataMgr.h"
#include "game/economy/PanelReward.h"
#include "game/run/GameStateTips.h"
#include "game/run/Gaming_Level.h"
#include "game/run/StageMgr_Level.h"
#include "game/run/StageProgress.h"

ENGINE_REGISTER_COMPONENT(MenuGaming_Level);

void MenuGaming_Level::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("gameMgr", gameMgr);
    f.readRef("giftBoxIcon", giftBoxIcon);
    f.readRef("gameStateTips", gameStateTips);
    f.readRef("levelProgress", levelProgress);
    f.readRef("panelResult", panelResult);
}

void MenuGaming_Level::onStart() {
    if (eng::SceneObject* icon = giftBoxIcon.get()) icon->setActive(false);
    if (StageProgress* p = levelProgress.get()) p->object().setActive(true);
    if (PanelReward* panel = panelResult.get()) panel->object().setActive(false);
}

void MenuGaming_Level::Initialize() {
    if (StageProgress* p = levelProgress.get()) p->Initialize(DataMgr::Data().stage);
}

void MenuGaming_Level::UpdateStageProgress() {
    StageProgress* p = levelProgress.get();
    Gaming_Level* g = gameMgr.get();
    // The run and its stage manager are both needed; without either, the bar keeps what it last
    // showed.
    if (p && g && g->stageMgr) p->UpdateProgress(g->stageMgr->StageProgress());
}
