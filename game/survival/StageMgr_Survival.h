#pragma once
// The survival mode's stage: one endless Stage fed, while the world scrolls,
// with blocks drawn from the block sheet within their cat-count ranges and
// the previous block's follow-up list. A block with a cat trigger pauses the
// supply until that cat's appearance ends (or the girl is revived); the
// blocks after it appear at the spawn point with coin rows. The background's
// tints change every few cats.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/StageBlockData.h"
#include "game/run/StageManagerBase.h"

namespace eng {
class SceneObject;
class Template;
}  // namespace eng
class Stage;
class Background;
class IAnimalManager;
class Random;

class StageMgr_Survival : public StageManagerBase {
public:
    float speedScale_middle = 0.35f;
    float firstSpawnStageBlockPositionX = 5;
    float stageBlockSpawnPositionX = 10;
    eng::Ref<eng::SceneObject> backgroundParent;  // own object when unset
    eng::Ref<Stage> stage;
    IAnimalManager* animalManager = nullptr;  // not owned: the run or the home screen
    eng::Ref<Background> background;
    std::vector<std::shared_ptr<const StageBlockData>> stageBlockDataList;
    float stageBlockCheckPosition = 0;  // where the chain of placed blocks ends
    std::vector<int32_t> whiteList;     // ids allowed next; empty = any
    bool isCatActioning = false;        // a cat block waits for its appearance to end
    int count = 0;                      // blocks placed at the spawn point in this run
    float travelled = 0;                // the world's scroll in this run (the bot reads it)
    int blocksPlaced = 0;               // in this run, in either mode

    // The score at the last end of a cat appearance; a new run starts its
    // chain and colour from it.
    static inline int catCount = 0;
    // Set by the bot and the benchmarks: the chain's draws repeat per seed.
    static inline std::optional<std::uint64_t> chainSeed;

    StageMgr_Survival();
    ~StageMgr_Survival() override;

    void Initialize(IAnimalManager* animalManager);
    void Move(float speed) override;
    // The end of every cat appearance, with the run's score.
    void EndCatAction(int catCount);
    // After a revival: the supply goes on at the spawn point.
    void Continue() override;

    // Fields: speedScale_middle, firstSpawnStageBlockPositionX,
    // stageBlockSpawnPositionX, backgroundParent, stage (object paths).
    void read(eng::FieldReader& fields) override;

private:
    void AddStageBlock(bool isMove);
    // Places a block; false when its template is missing (reported once).
    bool PlaceBlock(const StageBlockData& row, bool isMove);

    std::set<int32_t> missingTemplates_;  // rows whose template did not load
    std::unique_ptr<Random> rng_;
};
