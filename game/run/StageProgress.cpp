/*
 * Drives the run screen's progress bar. Initialize sets the title and avatar once for the stage,
 * and UpdateProgress then moves the fill and marker together. Widgets whose refs are unset are
 * skipped.
 */
#include "game/run/StageProgress.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/economy/PanelBox.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(StageProgress);

void StageProgress::read(eng::FieldReader& f) {
    f.readRef("imgFill", imgFill);
    f.readRef("tranHandle", tranHandle);
    f.readRef("textLevelTitle", textLevelTitle);
    f.readRef("imgAvatar", imgAvatar);
}

void StageProgress::Initialize(int stage) {
    if (auto* t = textLevelTitle.get()) t->setFormat(LanguageMgr::GetWordUI("homeLevel"), stage);
    if (auto girlSkin = DataMgr::Data().GetDataGirl()) ShowAvatar(*girlSkin);
}

void StageProgress::ShowAvatar(const SkinData& girlSkin) {
    // Other kinds of skin are ignored, so the marker keeps its present icon.
    if (girlSkin.Category() != SkinType::Girl) return;
    if (auto* img = imgAvatar.get()) img->setSprite(PanelBox::IconOf(girlSkin));
}

void StageProgress::UpdateProgress(float progress) {
    if (auto* img = imgFill.get()) img->setFillAmount(progress);
    // The marker's x runs from -16 at progress 0 through 159.5 at one half to 335 at 1.
    if (auto* h = tranHandle.get()) h->setAnchoredPosition({progress * 351 - 16, 10});
}
