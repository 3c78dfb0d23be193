/*
 * Builds and scrolls one stage. onCreate records how far away the goal starts, Initialize keeps
 * the generator and background row and sets up the decoration layer, and Move then shifts both
 * layers by their own distances. middleCheckPosition is the place for the next decoration: a level
 * stage fills the layer ahead of time in Initialize, while an endless one spawns from Move as the
 * place scrolls into range. isEndless must therefore be set before Initialize runs. The generator
 * is drawn from in a fixed order, which keeps a seeded stage's layout repeatable.
 */
#include "game/run/Stage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/base/GameConfig.h"
#include "game/data/BgData.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/run/IStopMove.h"
#include "game/run/StageBlock.h"

ENGINE_REGISTER_COMPONENT(Stage);

namespace {
// Every template in a resource folder, by file name, the first root that has
// a name winning (generated content before authored).
std::vector<std::shared_ptr<eng::Template>> templatesIn(const std::string& folder) {
    // The set drops names found under several roots and sorts the rest, so a seeded index picks
    // the same template whatever order the file system lists them in.
    std::set<std::string> names;
    for (const auto& root : eng::Resources::roots()) {
        std::error_code ec;
        std::filesystem::path dir = root / folder;
        // The error code overloads keep a root without this folder from throwing; it is just
        // skipped.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            if (e.path().extension() == ".json") names.insert(e.path().stem().string());
        }
    }
    std::vector<std::shared_ptr<eng::Template>> out;
    for (const auto& n : names) {
        // A template that fails to load is left out, so the result can be shorter than the list of
        // names, or empty.
        if (auto t = eng::Resources::load<eng::Template>(folder + "/" + n)) out.push_back(std::move(t));
    }
    return out;
}

bool awardsLevelSkin(int stage) {
    for (const auto& row : SkinSheetMgr::GetDatasByCondition(ObtainType::Level)) {
        if (row->value == stage) return true;
    }
    return false;
}
}  // namespace

int Stage::LevelIdOf(int id) {
    // With a levelCount of 50, id 50 plays itself and id 51 plays the stored level.
    if (id > GameConfig::Ins().levelCount) return PrefsMgr::LevelId_WhienOverMax();
    return id;
}

std::string Stage::TemplatePath(int id) {
    char buf[32];
    // Pads to at least three digits: 7 gives "Levels/Level_007" and 1234 keeps all four. The
    // longest int still fits in the 32 bytes.
    std::snprintf(buf, sizeof buf, "Levels/Level_%03d", LevelIdOf(id));
    return buf;
}

std::shared_ptr<eng::Template> Stage::GetTemplate(int id) {
    if (auto t = eng::Resources::load<eng::Template>(TemplatePath(id))) return t;
    return eng::Resources::load<eng::Template>("Levels/Level_001");
}

void Stage::read(eng::FieldReader& f) {
    f.read("objectDestroyPositionX", objectDestroyPositionX);
    f.read("middleSpawnPositionX", middleSpawnPositionX);
    f.readRef("goal", goal);
    f.readRef("frontObjectParent", frontObjectParent);
    f.readRef("middleObjectParent", middleObjectParent);
    f.readRef("presentPivot", presentPivot);
}

void Stage::onCreate() {
    // Taken once, while the goal stands at its starting place; StageProgress compares the moving
    // goal with this value. Without a goal it keeps its old value.
    if (goal) stageLength = goal->position().x;
}

void Stage::Initialize(std::shared_ptr<const BgData> bgData, int stage) {
    if (goal) {
        // The level-skin box takes precedence over the row's own goal object. With neither, the
        // path is empty and the goal stays bare.
        std::string path = awardsLevelSkin(stage) ? std::string("target/Room_presentBox_End")
                                                  : (bgData ? bgData->GetTargetObjectTemplatePath() : std::string());
        if (!path.empty()) world().instantiate(path, goal.get());
    }
    // Seeding with the stage number gives a replayed stage the same decorations.
    Initialize(std::move(bgData), std::make_unique<Random>(static_cast<std::uint64_t>(stage)));
}

void Stage::Initialize(std::shared_ptr<const BgData> bgData, std::unique_ptr<Random> rng) {
    random = std::move(rng);
    backgroundData = std::move(bgData);
    // Without a row the stage still works, but gets no decorations: the spawning loop in Move also
    // checks for the row.
    if (!backgroundData) return;
    if (middleObjectParent) world().instantiate(backgroundData->GetBeginObjectTemplatePath(), middleObjectParent.get());
    objBgTemplates = templatesIn(backgroundData->GetObjBgObjectTemplatesFolder());
    middleCheckPosition = backgroundData->zhongPos;
    // An endless stage leaves middleCheckPosition at the row's start, and Move carries on from
    // there.
    if (isEndless) return;
    // The middle layer travels 0.35 of the front distance, so only that share of the length needs
    // filling: a stageLength of 100 is decorated up to 35.
    while (middleCheckPosition < 0.35f * stageLength) {
        SpawnDecoration(middleCheckPosition);
        middleCheckPosition +=
            backgroundData->zhongMin + (backgroundData->zhongMax - backgroundData->zhongMin) * random->NextSingle();
    }
}

eng::SceneObject* Stage::SpawnDecoration(float x) {
    // Leaves before drawing a number, so a call that cannot spawn does not advance the generator.
    if (objBgTemplates.empty() || !middleObjectParent || !random) return nullptr;
    // This draw comes before the caller's draw for the gap. Adding, removing or swapping draws
    // changes the layout of every seeded stage.
    const auto& tpl = objBgTemplates[static_cast<size_t>(random->Next(static_cast<int>(objBgTemplates.size())))];
    eng::SceneObject* o = world().instantiate(*tpl, middleObjectParent.get());
    if (o) {
        eng::Vec3 p = o->localPosition();
        // Adds to the template's own offset: one authored at 0.5 and spawned at 12 ends up at
        // 12.5.
        p.x += x;
        o->setLocalPosition(p);
    }
    return o;
}

void Stage::Move(float frontMoveLength, float middleMoveLength) {
    if (eng::SceneObject* front = frontObjectParent.get()) {
        for (size_t i = front->childCount(); i-- > 0;) {
            eng::SceneObject* c = front->child(i);
            eng::Vec3 p = c->position();
            p.x -= frontMoveLength;
            c->setPosition(p);
        }
    }
    if (eng::SceneObject* middle = middleObjectParent.get()) {
        // Runs from the last child down, so destroying one cannot shift the indices still to be
        // visited.
        for (size_t i = middle->childCount(); i-- > 0;) {
            eng::SceneObject* c = middle->child(i);
            // A child already marked for destruction can still be listed here, and must not be
            // destroyed again.
            if (c->isDestroying()) continue;
            eng::Vec3 p = c->position();
            p.x -= middleMoveLength;
            c->setPosition(p);
            if (p.x <= objectDestroyPositionX) world().destroy(c);
        }
    }
    if (!isEndless) return;
    // The next spawn place scrolls with the layer. With middleSpawnPositionX at 10, a place at
    // 10.2 moved by 0.35 becomes 9.85 and spawns; a gap of 3 then puts it at 12.85 and ends the
    // loop.
    middleCheckPosition -= middleMoveLength;
    while (backgroundData && random && middleCheckPosition <= middleSpawnPositionX) {
        SpawnDecoration(middleCheckPosition);
        // A row without a gap would spawn forever.
        middleCheckPosition +=
            std::max(0.1f, backgroundData->zhongMin +
                               (backgroundData->zhongMax - backgroundData->zhongMin) * random->NextSingle());
    }
    if (!stageBlockList.empty()) {
        // Blocks are appended, so the front one is the oldest. At most one entry is dropped per
        // call.
        StageBlock* first = stageBlockList.front().get();
        if (!first) {
            stageBlockList.erase(stageBlockList.begin());
        } else if (first->object().position().x + first->Size() <= objectDestroyPositionX) {
            stageBlockList.erase(stageBlockList.begin());
            world().destroy(&first->object());
        }
    }
    DropPassedCoinRow();
}

void Stage::DropPassedCoinRow() {
    if (coinRowList.empty()) return;
    eng::SceneObject* row = coinRowList.front().get();
    if (!row || row->isDestroying()) {
        coinRowList.erase(coinRowList.begin());
        return;
    }
    // The row's far end: its last coin still there (taken ones are gone).
    float farEnd = row->position().x;
    // With a limit of -10, a row at -14 with coins at -12 and -9 stays; once the coin at -9 is
    // taken, the far end is -12 and the row goes. An emptied row is judged by its own x.
    for (const auto& c : row->children()) farEnd = std::max(farEnd, c->position().x);
    if (farEnd > objectDestroyPositionX) return;
    coinRowList.erase(coinRowList.begin());
    world().destroy(row);
}

float Stage::StageProgress() const {
    // Also avoids dividing by zero when the goal started at x 0.
    if (!goal || stageLength == 0) return 0;
    // With a stageLength of 80 and the goal at 20 this gives 0.75. It is not clamped, so a goal at
    // -8 gives 1.1.
    return (stageLength - goal->position().x) / stageLength;
}

// The pivot's local x doubles as the flag: at 0 or below, the stage has no slot for a present.
bool Stage::IsHaveGift() const { return presentPivot && presentPivot->localPosition().x > 0; }

bool Stage::CheckTutorialHide() const {
    eng::SceneObject* front = frontObjectParent.get();
    if (!front) return false;
    for (const auto& c : front->children()) {
        // Matches the text anywhere in the name, so a suffixed copy counts too. Only direct
        // children are searched.
        if (c->name().find("HideTutorialObject") != std::string::npos && c->position().x <= 0) return true;
    }
    return false;
}

StageBlock* Stage::AddStageBlock(const eng::Template& tpl, float x) {
    // Moving shelters of the block that is no longer last stop where they are.
    if (!stageBlockList.empty()) {
        if (StageBlock* last = stageBlockList.back().get()) {
            std::vector<IStopMove*> movers;
            last->object().getComponentsInChildren(movers, true);
            for (IStopMove* m : movers) m->StopMove();
        }
    }
    eng::SceneObject* parent = frontObjectParent ? frontObjectParent.get() : &object();
    eng::SceneObject* block = world().instantiate(tpl, parent);
    if (!block) return nullptr;
    eng::Vec3 p = block->localPosition();
    // Replaces the template's x, unlike SpawnDecoration, which adds to it; y and z stay as
    // authored.
    p.x = x;
    block->setLocalPosition(p);
    StageBlock* sb = block->getComponent<StageBlock>();
    // Only objects with a StageBlock are tracked, since Move needs Size() to tell when one has
    // passed.
    if (sb) stageBlockList.push_back(eng::refTo(sb));
    return sb;
}

eng::SceneObject* Stage::AddCoinStageBlock(float x) {
    eng::SceneObject* parent = frontObjectParent ? frontObjectParent.get() : &object();
    eng::SceneObject* coins = world().instantiate("Coin/coinGame", parent);
    if (!coins) return nullptr;
    eng::Vec3 p = coins->localPosition();
    p.x = x;
    coins->setLocalPosition(p);
    // DropPassedCoinRow runs only for an endless stage, so other stages do not fill the list.
    if (isEndless) coinRowList.push_back(coins->ref());
    return coins;
}
