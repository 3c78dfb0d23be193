/*
 * Lays consecutive stages over the strip's items, beginning with the first stage of the current
 * ten, and lets each item style itself against the current stage. Refresh also moves the girl
 * icon, gives it the worn outfit's picture and sets the bar's width. It runs on enable and has to
 * be called again when the stage or the outfit changes while the strip is showing.
 */
#include "game/home/LevelGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/economy/PanelBox.h"
#include "game/home/LevelGroupItem.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(LevelGroup);

void LevelGroup::read(eng::FieldReader& f) {
    f.readRefs("items", items);
    f.readRef("rectGirlIcon", rectGirlIcon);
    f.readRef("textLevelTitle", textLevelTitle);
    f.readRef("rectProcess", rectProcess);
}

// Stages count from 1: stage 10 gives (9 / 10) * 10 + 1 = 1, and stage 11 gives 11.
int LevelGroup::FirstStage(int stage) { return ((stage - 1) / 10) * 10 + 1; }

// Stage 1 gives 0, stage 10 gives 9 * 54.5 = 490.5, and stage 11 starts again at 0.
float LevelGroup::FillWidth(int stage) { return static_cast<float>((stage - 1) % 10) * kFillStep; }

void LevelGroup::Initialize(int stage) {
    if (eng::Text* t = textLevelTitle.get()) t->setFormat(LanguageMgr::GetWordUI("homeLevel"), stage);
}

void LevelGroup::onEnable() { Refresh(DataMgr::Data().stage); }

void LevelGroup::Refresh(int stage) {
    const int first = FirstStage(stage);
    LevelGroupItem* current = nullptr;
    for (size_t k = 0; k < items.size(); ++k) {
        LevelGroupItem* item = items[k].get();
        if (!item) continue;
        item->stage = first + static_cast<int>(k);
        item->UpdateState(stage);
        if (item->stage == stage) current = item;
    }
    // When no item carries the stage, as with a strip of too few items, the icon goes to the first
    // one.
    if (!current && !items.empty()) current = items.front().get();
    eng::RectTransform* icon = rectGirlIcon.get();
    if (icon && current && current->rectGirlPos) {
        icon->object().setParent(&current->rectGirlPos->object(), false);
        icon->object().setLocalScale({1, 1, 1});
        icon->setAnchoredPosition({0, 0});
    }
    if (eng::Image* img = icon ? icon->getComponent<eng::Image>() : nullptr) {
        if (auto girlSkin = DataMgr::Data().GetDataGirl()) img->setSprite(PanelBox::IconOf(*girlSkin));
    }
    if (eng::RectTransform* bar = rectProcess.get()) bar->setSizeDelta({FillWidth(stage), bar->sizeDelta().y});
}
