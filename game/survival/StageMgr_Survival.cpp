/*
 * Keeps the endless survival stage supplied with blocks as the world scrolls. Initialize prepares
 * the random source, stage, background and block rows and lays the first blocks; then Move shifts
 * the chain's end, stageBlockCheckPosition, and AddStageBlock draws rows until that end reaches
 * the spawn point. PlaceBlock raises isCatActioning for a block with a cat trigger, which halts
 * the supply until EndCatAction or Continue clears it. Initialize must come first, since drawing
 * needs rng_ and the row list.
 */
#include "game/survival/StageMgr_Survival.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/base/Const.h"
#include "game/data/BgData.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/BlockSheetMgr.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/Stage.h"
#include "game/run/StageBlock.h"
#include "game/survival/BgSurvival.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(StageMgr_Survival);

StageMgr_Survival::StageMgr_Survival() = default;
StageMgr_Survival::~StageMgr_Survival() = default;

void StageMgr_Survival::read(eng::FieldReader& f) {
    f.read("speedScale_middle", speedScale_middle);
    f.read("firstSpawnStageBlockPositionX", firstSpawnStageBlockPositionX);
    f.read("stageBlockSpawnPositionX", stageBlockSpawnPositionX);
    f.readRef("backgroundParent", backgroundParent);
    f.readRef("stage", stage);
}

void StageMgr_Survival::Initialize(IAnimalManager* manager) {
    animalManager = manager;
    // With a seed of 7 the block draws use 7 and the stage's own source gets 8 below, so both
    // repeat without sharing one stream.
    rng_ = chainSeed ? std::make_unique<Random>(*chainSeed) : std::make_unique<Random>();
    auto row = BgSheetMgr::GetData_Survival();
    Stage* s = stage.get();
    if (!s) {
        eng::Log::error("StageMgr_Survival: no stage");
        return;
    }
    if (!s->object().activeSelf()) s->object().setActive(true);
    s->isEndless = true;
    s->Initialize(row, chainSeed ? std::make_unique<Random>(*chainSeed + 1) : std::make_unique<Random>());
    if (row) {
        eng::SceneObject* parent = backgroundParent ? backgroundParent.get() : &object();
        if (eng::SceneObject* bg = world().instantiate(row->GetTemplatePath(), parent)) {
            background = eng::refTo(bg->getComponent<Background>());
            // The index is the count itself here, not a fifth of it.
            if (auto* b = dynamic_cast<BgSurvival*>(background.get())) b->ChangeColor(catCount);
        }
    }
    stageBlockDataList = BlockSheetMgr::DataS();
    stageBlockCheckPosition = firstSpawnStageBlockPositionX;
    AddStageBlock(true);
}

void StageMgr_Survival::Move(float speed) {
    // The chain's end scrolls with the blocks. Moving it before AddStageBlock lets a gap opened by
    // this step be filled in the same step.
    stageBlockCheckPosition -= speed;
    travelled += speed;
    if (Stage* s = stage.get()) s->Move(speed, speedScale_middle * speed);
    if (Background* b = background.get()) b->Move(speed);
    AddStageBlock(true);
}

void StageMgr_Survival::EndCatAction(int score) {
    // Both fields are set before the draw: rows are filtered by the new catCount, and a raised
    // flag would keep the loop from running.
    catCount = score;
    isCatActioning = false;
    AddStageBlock(false);
    if (auto* b = dynamic_cast<BgSurvival*>(background.get())) {
        b->ChangeColorFade(catCount / Const::Survival_ChangeBgColorByCatCount);
    }
}

void StageMgr_Survival::Continue() {
    isCatActioning = false;
    AddStageBlock(false);
}

// With isMove the loop fills up to the spawn point: from 5, blocks 3 wide take the end to 8 and
// then 11, past a spawn point of 10. Without it, one placed block is enough, as it starts at the
// spawn point.
void StageMgr_Survival::AddStageBlock(bool isMove) {
    if (stageBlockCheckPosition >= stageBlockSpawnPositionX) return;
    std::vector<const StageBlockData*> candidates;
    while (!isCatActioning) {
        candidates.clear();
        for (const auto& row : stageBlockDataList) {
            const bool listed =
                whiteList.empty() || std::find(whiteList.begin(), whiteList.end(), row->id) != whiteList.end();
            if (listed && row->AllowsCatCount(catCount) && !missingTemplates_.count(row->id))
                candidates.push_back(row.get());
        }
        // The sheet is checked when it loads; only missing templates get here.
        if (candidates.empty() || !rng_) return;
        const StageBlockData& chosen =
            *candidates[static_cast<size_t>(rng_->Next(static_cast<int>(candidates.size())))];
        if (!PlaceBlock(chosen, isMove)) continue;
        // Replaced only after a placement, so a row that failed leaves the previous block's
        // follow-up list in force.
        whiteList = chosen.WhiteList();
        if (stageBlockCheckPosition >= stageBlockSpawnPositionX) return;
    }
}

bool StageMgr_Survival::PlaceBlock(const StageBlockData& row, bool isMove) {
    Stage* s = stage.get();
    if (!s) return false;
    auto tpl = row.GetTemplate<eng::Template>();
    StageBlock* block = nullptr;
    if (tpl) {
        const float probe = isMove ? stageBlockCheckPosition : stageBlockSpawnPositionX;
        block = s->AddStageBlock(*tpl, probe);
    }
    if (!block) {
        // Recording the id keeps this row out of later draws, so AddStageBlock does not pick it
        // again.
        missingTemplates_.insert(row.id);
        eng::Log::error("block row " + std::to_string(row.id) + ": no block template \"" + row.GetTemplatePath() +
                        "\"; another block is chosen");
        return false;
    }
    // The width is read from the block once it exists. Positions are centres: with the end at 5
    // and a width of 3, x becomes 6.5.
    const float w = block->Size();
    eng::Vec3 p = block->object().localPosition();
    if (isMove) {
        p.x = stageBlockCheckPosition + w / 2;
    } else {
        p.x = stageBlockSpawnPositionX + w / 2;
        // Raised before the tests below, so the sixth block placed here gets a second coin row and
        // the sixteenth a third.
        ++count;
        s->AddCoinStageBlock(p.x);
        if (count > 5) s->AddCoinStageBlock(p.x + 2);
        if (count > 15) s->AddCoinStageBlock(p.x + 4);
        stageBlockCheckPosition = stageBlockSpawnPositionX;
    }
    block->object().setLocalPosition(p);
    ++blocksPlaced;
    stageBlockCheckPosition += w;
    if (block->object().getComponentInChildren<CatActionTrigger>(true)) isCatActioning = true;
    return true;
}
