#pragma once
// The level mode's stage manager: builds the stage of a level number with its
// background and present, and scrolls both.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/run/StageManagerBase.h"

namespace eng {
class SceneObject;
}
class Stage;
class Background;
struct BgData;

class StageMgr_Level : public StageManagerBase {
public:
    eng::Ref<eng::SceneObject> parentBg;  // own object when unset
    eng::Ref<Stage> stage;
    eng::Ref<Background> background;

    // Builds the stage for `levelId` (the record's stage; it counts on past
    // levelCount). A level that is missing or broken is reported, and the
    // first level is built in its place, only as a backdrop: see LoadFailed.
    void Initialize(int levelId);
    // The level asked for did not load; the stage on show (if any) is another.
    bool LoadFailed() const { return loadFailed_; }
    // Stage by the full distance, middle layer by 0.35 of it, then the background.
    void Move(float speed) override;
    void Continue() override {}
    // The goal has reached the girl (x ≤ 0).
    bool CheckGoal() const;
    bool CheckTutorialHide() const;
    float StageProgress() const;

    // Places the present under the stage's present pivot when the rules allow.
    void CreateGift(Stage& stage, int stageNumber);
    // Whether CreateGift places a present for this stage number (slot and owned
    // skins aside): the seeded draw.
    static bool GiftDraw(int stageNumber);
    // The level background row of a stage number: rows cycle every AreaCount stages.
    static std::shared_ptr<const BgData> BackgroundRow(int levelId);

    void read(eng::FieldReader& fields) override;

private:
    bool loadFailed_ = false;
};
