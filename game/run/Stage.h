#pragma once
// One stage: the playfield objects under frontObjectParent, the middle-layer
// decorations under middleObjectParent, the goal and the present slot. The
// girl never moves; Move shifts the contents toward −x. Also the endless
// stage of the survival mode (isEndless), which grows block by block.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/Random.h"

namespace eng {
class SceneObject;
class Template;
}  // namespace eng
struct BgData;
class StageBlock;

class Stage : public eng::Component {
public:
    float objectDestroyPositionX = -10;
    float middleSpawnPositionX = 10;
    eng::Ref<eng::SceneObject> goal;
    eng::Ref<eng::SceneObject> frontObjectParent;
    eng::Ref<eng::SceneObject> middleObjectParent;
    eng::Ref<eng::SceneObject> presentPivot;
    float stageLength = 0;
    std::unique_ptr<Random> random;
    std::shared_ptr<const BgData> backgroundData;
    bool isEndless = false;
    float middleCheckPosition = 0;
    std::vector<std::shared_ptr<eng::Template>> objBgTemplates;  // the row's decoration folder
    std::vector<eng::Ref<StageBlock>> stageBlockList;
    // The endless stage's coin rows, oldest first; dropped like blocks once
    // passed, so a long run does not carry every row it ever placed.
    std::vector<eng::Ref<eng::SceneObject>> coinRowList;

    // "Levels/Level_" + three digits; ids past levelCount use the stored
    // "LevelId_WhienOverMax" level.
    static std::string TemplatePath(int id);
    // The level template, or "Levels/Level_001" when that one is missing.
    static std::shared_ptr<eng::Template> GetTemplate(int id);
    // The level id a stage number plays (the wrap past levelCount applied).
    static int LevelIdOf(int id);

    // Level stage: goal decoration (the level-skin present box on the stage
    // that awards one), seeded decorations.
    void Initialize(std::shared_ptr<const BgData> backgroundData, int stage);
    // Common part, also for the endless stage (unseeded generator).
    void Initialize(std::shared_ptr<const BgData> bgData, std::unique_ptr<Random> random);

    void Move(float frontMoveLength, float middleMoveLength);
    // 0 at the start, 1 when the goal reaches the girl.
    float StageProgress() const;
    bool IsHaveGift() const;
    eng::SceneObject* Goal() const { return goal.get(); }
    eng::SceneObject* PresentPivot() const { return presentPivot.get(); }
    // A "HideTutorialObject" child of the playfield has reached the girl.
    bool CheckTutorialHide() const;

    // Endless stage: stops the moving shelters of the last block, then places
    // a block at local x and appends it.
    StageBlock* AddStageBlock(const eng::Template& tpl, float x);
    // A row of coins at local x (endless stage: kept in coinRowList).
    eng::SceneObject* AddCoinStageBlock(float x);

    // Fields: objectDestroyPositionX, middleSpawnPositionX, goal,
    // frontObjectParent, middleObjectParent, presentPivot (object paths).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;

private:
    eng::SceneObject* SpawnDecoration(float x);
    void DropPassedCoinRow();
};
