/*
 * Gathers the references through which the survival run reaches its interface, and sets their
 * state for the start. The banner, reward panel and score box are switched off at creation; the
 * banner and the box switch themselves on again in their own Show.
 */
#include "game/survival/MenuGaming_Survival.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/economy/PanelReward.h"
#include "game/run/GameStateTips.h"
#include "game/survival/CatCountTips.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/HintNewRecord.h"
#include "game/survival/ScoreBox.h"

ENGINE_REGISTER_COMPONENT(MenuGaming_Survival);

void MenuGaming_Survival::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("gameMgr", gameMgr);
    f.readRef("gameStateTips", gameStateTips);
    f.readRef("textHeight", textHeight);
    f.readRef("catCount", catCount);
    f.readRef("goCatCount", goCatCount);
    f.readRef("panelResult", panelResult);
    f.readRef("scoreBox", scoreBox);
    f.readRef("hintNewRecord", hintNewRecord);
}

void MenuGaming_Survival::onCreate() {
    MenuBase::onCreate();
    if (HintNewRecord* hint = hintNewRecord.get()) hint->object().setActive(false);
    if (PanelReward* panel = panelResult.get()) {
        // The panel receives its link back to this menu before it is switched off, so the link is
        // in place when the panel is first opened.
        panel->mainUI_Survival = eng::refTo<eng::Component>(this);
        panel->object().setActive(false);
    }
    if (ScoreBox* box = scoreBox.get()) box->object().setActive(false);
}

void MenuGaming_Survival::UpdateState() {
    // The record is rewritten when a run fails, so the text set at the start shows the best from
    // before this run.
    if (eng::Text* t = textHeight.get()) t->setText(std::to_string(DataMgr::Data().highScore));
}
