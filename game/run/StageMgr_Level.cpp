/*
 * Puts a level on show and scrolls it. Initialize builds and checks the stage, falls back to the
 * first level if that fails, adds the background, and only then lets the stage decorate itself and
 * a present be placed. Move and the queries go through the stage and background refs, so before a
 * successful Initialize they do nothing or answer false or 0.
 */
#include "game/run/StageMgr_Level.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/base/Const.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"
#include "game/data/BgData.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/run/Background.h"
#include "game/run/Stage.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(StageMgr_Level);

namespace {
// A level template that builds but cannot be played: no Stage, or a Stage
// without its goal. One error naming the file.
Stage* checkedStage(eng::SceneObject* obj, const std::string& file) {
    if (!obj) return nullptr;  // the loader has already named the file
    Stage* s = obj->getComponent<Stage>();
    if (!s) {
        eng::Log::error(file + ": the level has no Stage component");
        return nullptr;
    }
    // CheckGoal would stay false without a goal, so such a level could not be finished.
    if (!s->goal) {
        eng::Log::error(file + ": the level's Stage has no goal");
        return nullptr;
    }
    return s;
}
}  // namespace

void StageMgr_Level::read(eng::FieldReader& f) { f.readRef("parentBg", parentBg); }

std::shared_ptr<const BgData> StageMgr_Level::BackgroundRow(int levelId) {
    auto rows = BgSheetMgr::GetDataS_Level();
    if (rows.empty()) return nullptr;
    // If AreaCount were 5 with 3 rows, stages 1 to 5 would use row 0, 6 to 10 row 1, and 16 would
    // be back at row 0.
    int index = ((levelId - 1) / Const::AreaCount) % static_cast<int>(rows.size());
    // The remainder of a negative number is negative in C++, so ids below 1 may need lifting back
    // into range.
    if (index < 0) index += static_cast<int>(rows.size());
    return rows[static_cast<size_t>(index)];
}

void StageMgr_Level::Initialize(int levelId) {
    eng::World& w = world();
    const std::string file = Stage::TemplatePath(levelId);
    const std::string firstFile = "Levels/Level_001";
    auto tpl = eng::Resources::load<eng::Template>(file);
    eng::SceneObject* obj = tpl ? w.instantiate(*tpl, &object()) : nullptr;
    Stage* built = checkedStage(obj, file);
    // Removes the unplayable level so that it does not stay beside the backdrop.
    if (!built && obj) w.destroy(obj);
    // Set before the fallback is tried, so it stays true even when the first level builds.
    loadFailed_ = !built;
    // If the first level itself was asked for, trying it again would be pointless.
    if (!built && file != firstFile) {
        // A missing level, or a broken one (already reported): the first level is the backdrop.
        if (auto first = eng::Resources::load<eng::Template>(firstFile)) {
            obj = w.instantiate(*first, &object());
            built = checkedStage(obj, firstFile);
            if (!built && obj) w.destroy(obj);
        }
    }
    if (!built) {
        // Only a missing template is reported here; checkedStage has reported a broken one.
        if (!tpl) eng::Log::error(file + ": no level template, and no playable " + firstFile);
        return;
    }
    stage = eng::refTo(built);

    // Uses the stage number itself, not the wrapped level id, so backgrounds go on cycling past
    // levelCount.
    auto row = BackgroundRow(levelId);
    if (row) {
        eng::SceneObject* parent = parentBg ? parentBg.get() : &object();
        if (eng::SceneObject* bg = w.instantiate(row->GetTemplatePath(), parent)) {
            background = eng::refTo(bg->getComponent<Background>());
            if (background) background->SetInitColor();
        }
    }
    built->Initialize(row, levelId);
    CreateGift(*built, levelId);
}

void StageMgr_Level::Move(float speed) {
    // Stage::Initialize fills the decorations for this same 0.35, so the two must change together.
    if (Stage* s = stage.get()) s->Move(speed, speed * 0.35f);
    if (Background* b = background.get()) b->Move(speed);
}

bool StageMgr_Level::CheckGoal() const {
    Stage* s = stage.get();
    return s && s->Goal() && s->Goal()->position().x <= 0;
}

bool StageMgr_Level::CheckTutorialHide() const { return stage && stage->CheckTutorialHide(); }

float StageMgr_Level::StageProgress() const { return stage ? stage->StageProgress() : 0.0f; }

bool StageMgr_Level::GiftDraw(int stageNumber) {
    // A fresh generator makes the answer depend on the number alone, and asking leaves the stage's
    // own generator untouched.
    Random rng(static_cast<std::uint64_t>(stageNumber));
    return rng.NextSingle() <= 0.4f;
}

void StageMgr_Level::CreateGift(Stage& s, int stageNumber) {
    // Forcing skips the slot, ownership and draw checks, but a pivot and a gift template are still
    // needed. Otherwise a present needs at least one gift-box skin not yet owned.
    if (!DevConfig::Ins().isForceGift) {
        if (!s.IsHaveGift()) return;
        bool anyUnowned = false;
        const GameData& record = DataMgr::Data();
        for (const auto& row : SkinSheetMgr::GetDatasByCondition(ObtainType::GiftBox)) {
            if (!record.HasAvatar(*row)) anyUnowned = true;
        }
        if (!anyUnowned) return;
        if (!GiftDraw(stageNumber)) return;
    }
    eng::SceneObject* pivot = s.PresentPivot();
    if (!pivot) return;
    const std::string& gift = GameConfig::Ins().giftTemplate;
    if (!gift.empty()) world().instantiate(gift, pivot);
}
