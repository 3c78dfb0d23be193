// The showcase girl: the outfit runs in from the left to its pivot over
// speed / distance seconds, a footstep with a light buzz every eighth frame
// while she runs, and nothing for the one outfit without a showcase.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/HeadlessDriver.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/skins/DisplayGirl.h"
#include "game/ui/IVibrationPlayer.h"

namespace {

struct CountingVibration : IVibrationPlayer {
    int weak = 0, other = 0;
    void PlayVibrationOnce() override { ++other; }
    void PlayVibrationOnceStrong() override { ++other; }
    void PlayVibrationOnceWeak() override { ++weak; }
    void PlayVibrationDoubleStrong() override { ++other; }
    void PlayVibrationDoubleWeak() override { ++other; }
    void PlayVibrationTriple() override { ++other; }
};

class Showcase : public ::testing::Test {
protected:
    void SetUp() override {
        DataMgr::UnloadForTests();
        world.setActiveScene(&scene);
        eng::SceneObject& root = world.createObject("Showcase");
        pivot = &root.createChild("Pivot");
        girl = root.addComponent<DisplayGirl>();
        girl->pivot = pivot->ref();
        IVibrationPlayer::Set(&vibration);
        driver.step();
    }
    void TearDown() override { IVibrationPlayer::Clear(&vibration); }
    eng::World world;
    eng::Scene& scene = world.createScene("Test");
    eng::HeadlessDriver driver{world};
    eng::SceneObject* pivot = nullptr;
    DisplayGirl* girl = nullptr;
    CountingVibration vibration;
};

TEST_F(Showcase, TheOutfitRunsInToItsPivotWithAStepEveryEighthFrame) {
    auto outfit = SkinSheetMgr::GetData(4009);
    ASSERT_TRUE(outfit);
    girl->Show(*outfit);
    ASSERT_EQ(pivot->childCount(), 1u);
    eng::SceneObject* figure = pivot->child(0);
    EXPECT_FLOAT_EQ(figure->localPosition().x, -3);
    EXPECT_TRUE(girl->IsRunning());
    driver.stepSeconds(5.0 / 3.0 * 0.5);
    EXPECT_NEAR(figure->localPosition().x, -1.5f, 0.1f);
    driver.stepSeconds(5.0 / 3.0 * 0.5 + 0.05);
    EXPECT_FALSE(girl->IsRunning());
    EXPECT_FLOAT_EQ(figure->localPosition().x, 0);
    // 100 frames of running: a step on every eighth.
    EXPECT_NEAR(girl->Steps(), 100 / 8, 1);
    EXPECT_EQ(vibration.weak, girl->Steps());
    EXPECT_EQ(vibration.other, 0);
    const int steps = girl->Steps();
    driver.step(30);
    EXPECT_EQ(girl->Steps(), steps);
}

TEST_F(Showcase, TheOutfitWithoutAShowcaseShowsNothing) {
    SkinData none;
    none.id = DisplayGirl::kNoShowcaseSkinId;
    none.name = "Schoolgirl";
    girl->Show(none);
    driver.step(10);
    EXPECT_EQ(pivot->childCount(), 0u);
    EXPECT_FALSE(girl->IsRunning());
}

}  // namespace
