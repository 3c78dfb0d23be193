// The level stage: which template a stage number loads, how it is built with
// its background, decorations and present, how it scrolls, and bad levels.
#include <algorithm>

#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/BgData.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/run/Background.h"
#include "game/run/LevelBgColorMgr.h"
#include "game/run/MoveShelter.h"
#include "game/run/Stage.h"
#include "game/run/StageBlock.h"
#include "game/run/StageMgr_Level.h"
#include "tests/game/run/RunFixture.h"

namespace run_test {
namespace {

// A level whose goal stands at `goalX`, with a present slot and a tutorial point.
std::string levelJson(float goalX, float presentX = 5, const std::string& extra = "") {
    // The numbers are written with six decimals, so 20 becomes 20.000000, which JSON reads as the
    // same value.
    return R"({"name": "Level", "components": [{"type": "Stage", "goal": "Front/Goal",
        "frontObjectParent": "Front", "middleObjectParent": "Middle", "presentPivot": "Front/Present"}],
      "children": [
        {"name": "Front", "children": [
          {"name": "Goal", "position": [)" +
           std::to_string(goalX) + R"(, 0, 0]},
          {"name": "Present", "position": [)" +
           std::to_string(presentX) + R"(, 0, 0]},
          {"name": "HideTutorialObject", "position": [8, 0, 0]})" +
           extra + R"(]},
        {"name": "Middle"}]})";
}

class StageTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Every level background row gets its templates.
        for (const auto& row : BgSheetMgr::GetDataS_Level()) {
            const std::string stem = row->templateName;
            // The front layer has two tiles 12 apart, at −4 and 8, for the looping test; the other
            // layers need just one to show their speed.
            write("bg/" + stem + ".json", R"({"name": "Bg", "components": [{"type": "Background",
                "parentFront": "F", "parentMiddle": "M", "parentBack": "B", "spriteBg": "Sky"}],
                "children": [{"name": "Sky", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "F", "children": [{"name": "t0", "position": [-4, 0, 0]}, {"name": "t1", "position": [8, 0, 0]}]},
                  {"name": "M", "children": [{"name": "t0"}]}, {"name": "B", "children": [{"name": "t0"}]}]})");
            write("begin/" + stem + "_Start.json", R"({"name": "Start"})");
            // The end decoration carries the row's name, so a test can tell which row was used.
            write("target/" + stem + "_End.json", R"({"name": "End_)" + stem + R"("})");
            // Two decorations give the seeded draw a real choice.
            write("objBg/" + stem + "_objBgS/a.json", R"({"name": "DecoA"})");
            write("objBg/" + stem + "_objBgS/b.json", R"({"name": "DecoB"})");
        }
        // The ending used in place of the row's own when a stage awards a skin.
        write("target/Room_presentBox_End.json", R"({"name": "PresentBoxEnd"})");
        write("Templates/Gift.json", R"({"name": "Gift"})");
        // The first level, 20 long, is also what a missing or broken level falls back to; its
        // length is how the tests recognise it.
        write("Levels/Level_001.json", levelJson(20));
    }
    // Makes a new manager at each call, so one test can build several stages side by side in the
    // same world.
    StageMgr_Level* makeManager() {
        auto& o = world.createObject("StageMgr");
        return o.addComponent<StageMgr_Level>();
    }
    static std::vector<std::string> childNames(eng::SceneObject* parent) {
        std::vector<std::string> out;
        // Name and x in one string, so comparing two lists compares both the choice of decorations
        // and their places.
        for (const auto& c : parent->children()) out.push_back(c->name() + "@" + std::to_string(c->position().x));
        return out;
    }
};

TEST_F(StageTest, TemplatePathPadsToThreeDigitsAndWrapsPastTheLevelCount) {
    // Set here so that the limits below do not depend on the game's config; the fixture reloads
    // the config afterwards.
    GameConfig::Ins().levelCount = 100;
    EXPECT_EQ(Stage::TemplatePath(1), "Levels/Level_001");
    EXPECT_EQ(Stage::TemplatePath(42), "Levels/Level_042");
    EXPECT_EQ(Stage::TemplatePath(100), "Levels/Level_100");
    EXPECT_EQ(Stage::TemplatePath(101), "Levels/Level_001");  // nothing stored yet: 1
    PrefsMgr::SetLevelId_WhienOverMax(37);
    EXPECT_EQ(Stage::TemplatePath(101), "Levels/Level_037");
    // Past the count the stored level is used whatever the number: 250 gives 37 too, not a
    // remainder.
    EXPECT_EQ(Stage::TemplatePath(250), "Levels/Level_037");
}

TEST_F(StageTest, AMissingLevelFallsBackToTheFirst) {
    // Raised so that 987 counts as an ordinary level whose file is missing; otherwise it would be
    // wrapped to another number and the fallback would not be reached.
    GameConfig::Ins().levelCount = 999;
    write("Levels/Level_002.json", levelJson(30));
    auto two = Stage::GetTemplate(2);
    auto missing = Stage::GetTemplate(987);
    ASSERT_TRUE(two && missing);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the name, whatever follows it.
    EXPECT_EQ(two->path().rfind("Levels/Level_002", 0), 0u) << two->path();
    EXPECT_EQ(missing->path().rfind("Levels/Level_001", 0), 0u) << missing->path();
}

TEST_F(StageTest, BackgroundRowsCycleWithTheStageNumber) {
    auto rows = BgSheetMgr::GetDataS_Level();
    // With a single row every stage would get the same background and the cycle would prove
    // nothing.
    ASSERT_GE(rows.size(), 2u);
    const int n = static_cast<int>(rows.size());
    for (int stage = 1; stage <= 3 * n; ++stage) {
        // Stage numbers start at 1, hence the − 1: with 4 rows, stage 4 takes row 3 and stage 5 is
        // back at row 0.
        EXPECT_EQ(StageMgr_Level::BackgroundRow(stage), rows[static_cast<size_t>((stage - 1) % n)]) << stage;
    }
    EXPECT_EQ(StageMgr_Level::BackgroundRow(1), StageMgr_Level::BackgroundRow(1 + n));
}

TEST_F(StageTest, BuildingPlacesBackgroundDecorationsAndGoalDecoration) {
    auto* mgr = makeManager();
    mgr->Initialize(1);
    ASSERT_TRUE(mgr->stage) << errorText();
    Stage& s = *mgr->stage;
    // The length is the x of the goal in the level's template.
    EXPECT_FLOAT_EQ(s.stageLength, 20);
    ASSERT_TRUE(mgr->background);
    auto row = StageMgr_Level::BackgroundRow(1);
    ASSERT_EQ(s.Goal()->childCount(), 1u);
    EXPECT_EQ(s.Goal()->child(0)->name(), "End_" + row->templateName);
    // Start decoration, then decorations from zhongPos on while below 0.35 × length.
    eng::SceneObject* middle = s.middleObjectParent.get();
    ASSERT_GE(middle->childCount(), 1u);
    EXPECT_EQ(middle->child(0)->name(), "Start");
    std::vector<float> xs;
    // Starts at 1 because child 0 is the start decoration, which does not follow the spacing rule.
    for (size_t i = 1; i < middle->childCount(); ++i) xs.push_back(middle->child(i)->position().x);
    // zhongPos comes from the game's table, so both outcomes are allowed for. The limit is 0.35 ·
    // 20 = 7: a first position below 7 must give decorations, any other must give none.
    if (row->zhongPos < 0.35f * 20) {
        ASSERT_FALSE(xs.empty());
        EXPECT_FLOAT_EQ(xs.front(), row->zhongPos);
        for (float x : xs) EXPECT_LT(x, 0.35f * 20);
    } else {
        EXPECT_TRUE(xs.empty());
    }
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_F(StageTest, DecorationsAreTheSameForTheSameStageNumber) {
    // At length 200 decorations may stand up to x 70, enough for more than five of them, so that
    // equal lists are no accident.
    write("Levels/Level_002.json", levelJson(200));
    auto build = [&] {
        auto* mgr = makeManager();
        mgr->Initialize(2);
        return childNames(mgr->stage->middleObjectParent.get());
    };
    auto a = build();
    auto b = build();
    EXPECT_GT(a.size(), 5u);
    EXPECT_EQ(a, b);
}

TEST_F(StageTest, TheStageThatAwardsALevelSkinEndsInThePresentBox) {
    int skinStage = 0;
    for (const auto& row : SkinSheetMgr::GetDatasByCondition(ObtainType::Level)) {
        // The level must differ from 1, whose template the set-up wrote, and lie within the first
        // hundred. If several rows fit, the last one is taken.
        if (row->value > 1 && row->value <= 100) skinStage = row->value;
    }
    ASSERT_GT(skinStage, 0);
    write(Stage::TemplatePath(skinStage).substr(0) + ".json", levelJson(20));
    auto* mgr = makeManager();
    mgr->Initialize(skinStage);
    ASSERT_TRUE(mgr->stage);
    ASSERT_EQ(mgr->stage->Goal()->childCount(), 1u);
    // The present box replaces the row's own ending rather than joining it, hence the single child
    // above.
    EXPECT_EQ(mgr->stage->Goal()->child(0)->name(), "PresentBoxEnd");
}

TEST_F(StageTest, MovingShiftsThePlayfieldAndTheMiddleLayerAndReachesTheGoal) {
    auto* mgr = makeManager();
    mgr->Initialize(1);
    Stage& s = *mgr->stage;
    EXPECT_FLOAT_EQ(mgr->StageProgress(), 0);
    EXPECT_FALSE(mgr->CheckGoal());
    EXPECT_FALSE(mgr->CheckTutorialHide());
    eng::SceneObject* middleFirst = s.middleObjectParent->child(0);
    const float m0 = middleFirst->position().x;
    // The tutorial point stands at x 8, so this move just reaches it. The goal goes from 20 to 12,
    // the middle layer moves by 8 · 0.35 = 2.8, and the progress is 8 / 20 = 0.4.
    mgr->Move(8);
    EXPECT_TRUE(mgr->CheckTutorialHide());
    EXPECT_FLOAT_EQ(s.Goal()->position().x, 12);
    EXPECT_FLOAT_EQ(middleFirst->position().x, m0 - 8 * 0.35f);
    EXPECT_NEAR(mgr->StageProgress(), 0.4f, 1e-5);
    // 19.9 in all, just short of the goal at 20; the next 0.2 passes it.
    mgr->Move(11.9f);
    EXPECT_FALSE(mgr->CheckGoal());
    mgr->Move(0.2f);
    EXPECT_TRUE(mgr->CheckGoal());
    EXPECT_GE(mgr->StageProgress(), 1.0f);
    // Progress is not held at 1: after 20.1 it may be 1.005, but no more than the last step can
    // add, 0.2 / 20 = 0.01.
    EXPECT_LT(mgr->StageProgress(), 1.0f + 0.2f / 20 + 1e-5f);
}

TEST_F(StageTest, MiddleObjectsPastTheDestroyLineAreRemoved) {
    auto* mgr = makeManager();
    mgr->Initialize(1);
    eng::SceneObject* middle = mgr->stage->middleObjectParent.get();
    const size_t before = middle->childCount();
    ASSERT_GE(before, 1u);
    // The middle layer moves at 0.35 of this distance, so about 28.58 carries the decoration some
    // 10.004 to the left, just over the line.
    mgr->Move(10 / 0.35f + 0.01f);  // the start decoration at x 0 passes −10
    // Children are counted after a frame has run, when the removed objects have left the list.
    driver.step();
    EXPECT_LT(middle->childCount(), before);
    for (const auto& c : middle->children()) EXPECT_GT(c->position().x, -10);
}

TEST_F(StageTest, BackgroundTilesLoopEvery24Units) {
    auto* mgr = makeManager();
    mgr->Initialize(1);
    Background& bg = *mgr->background;
    eng::SceneObject* t0 = bg.parentFront->child(0);
    eng::SceneObject* t1 = bg.parentFront->child(1);
    // Close to the left end, so the next move of 0.2 brings it to −8.1; 24 further right is 15.9.
    // The other tile just goes from 8 to 7.8.
    t0->setPosition({-7.9f, 0, 0});
    bg.Move(0.2f);
    EXPECT_NEAR(t0->position().x, 15.9f, 1e-5);
    EXPECT_NEAR(t1->position().x, 7.8f, 1e-5);
    bg.Move(1);
    // The layers behind move more slowly. After 0.2 + 1 = 1.2 in all, the middle is at −0.42 and
    // the back at about −0.147.
    EXPECT_NEAR(bg.parentMiddle->child(0)->position().x, -1.2f * 0.35f, 1e-5);
    EXPECT_NEAR(bg.parentBack->child(0)->position().x, -1.2f * 0.122499995f, 1e-5);
}

TEST_F(StageTest, BackgroundTakesTheStoredLevelColour) {
    auto& mgrObj = world.createObject("Colors");
    auto* colors = mgrObj.addComponent<LevelBgColorMgr>();
    // Each entry is a pair; the background takes the first colour, so black must not turn up
    // below.
    colors->levelColorS = {{eng::Color::rgba8(10, 20, 30), eng::Color::white()},
                           {eng::Color::rgba8(200, 100, 50), eng::Color::black()}};
    PrefsMgr::SetlevelBgColorId(7);  // out of range: the last colour, written back
    auto* mgr = makeManager();
    mgr->Initialize(1);
    EXPECT_EQ(mgr->background->spriteBg->color(), eng::Color::rgba8(200, 100, 50));
    EXPECT_EQ(PrefsMgr::levelBgColorId(), 1);
    // Choosing the next colour must keep the index within the two entries, so it is tried many
    // times.
    for (int i = 0; i < 20; ++i) {
        LevelBgColorMgr::SetNextLevelBgColor();
        EXPECT_GE(PrefsMgr::levelBgColorId(), 0);
        EXPECT_LE(PrefsMgr::levelBgColorId(), 1);
    }
}

TEST_F(StageTest, PresentsFollowTheSlotTheOwnedSkinsAndTheSeededDraw) {
    // Stages whose draw allows a present, with and without a slot.
    int allowed = 0, refused = 0;
    for (int n = 1; n <= 100 && (!allowed || !refused); ++n) {
        // Keeps the first stage of each kind, and the loop ends once both are known. The draw
        // depends on the stage number, so these stages behave the same when built below.
        if (StageMgr_Level::GiftDraw(n))
            allowed = allowed ? allowed : n;
        else
            refused = refused ? refused : n;
    }
    ASSERT_TRUE(allowed && refused);
    auto giftsOn = [&](int stage, float presentX) {
        write(Stage::TemplatePath(stage) + ".json", levelJson(20, presentX));
        auto* mgr = makeManager();
        mgr->Initialize(stage);
        // Presents hang under the slot, so its child count tells whether one was placed.
        return mgr->stage->PresentPivot()->childCount();
    };
    EXPECT_EQ(giftsOn(allowed, 5), 1u);
    // The slot at x 0 stands for a level without one; the draw alone is not enough.
    EXPECT_EQ(giftsOn(allowed, 0), 0u);  // no slot
    EXPECT_EQ(giftsOn(refused, 5), 0u);
    DevConfig::Ins().isForceGift = true;
    // The switch overrides a draw that refused, on the same stage that gave nothing just before.
    EXPECT_EQ(giftsOn(refused, 5), 1u);
    DevConfig::Ins().isForceGift = false;
    // Every present skin owned: none.
    for (const auto& row : SkinSheetMgr::GetDatasByCondition(ObtainType::GiftBox)) DataMgr::Data().AddAvatar(*row);
    // The same stage and slot gave a present above, so the owned skins are the difference.
    EXPECT_EQ(giftsOn(allowed, 5), 0u);
    // About 40 % of the stages draw a present.
    int drawn = 0;
    // A true draw adds 1. For 40 % of 1000 about 400 are expected, and the bounds leave 100 to
    // either side.
    for (int n = 1; n <= 1000; ++n) drawn += StageMgr_Level::GiftDraw(n);
    EXPECT_GT(drawn, 300);
    EXPECT_LT(drawn, 500);
}

TEST_F(StageTest, ALevelWithoutItsGoalIsReportedByNameAndTheFirstLevelPlays) {
    // The level is whole except for the goal field, so the report must come from that and not from
    // a missing file.
    write("Levels/Level_003.json", R"({"name": "Broken", "components": [{"type": "Stage",
        "frontObjectParent": "Front", "middleObjectParent": "Middle"}], "children": [{"name": "Front"}, {"name": "Middle"}]})");
    auto* mgr = makeManager();
    mgr->Initialize(3);
    // Exactly one report: neither the broken level nor the switch to the first one may add
    // another.
    ASSERT_EQ(errors.size(), 1u) << errorText();
    EXPECT_NE(errors[0].find("Levels/Level_003"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("goal"), std::string::npos) << errors[0];
    ASSERT_TRUE(mgr->stage);
    EXPECT_FLOAT_EQ(mgr->stage->stageLength, 20);  // Level_001's
}

TEST_F(StageTest, ALevelNamingAnUnknownComponentIsReportedByName) {
    // Here the template itself cannot be built, a step earlier than a stage with a field missing,
    // yet the outcome must be the same: one report and a stage to play.
    write("Levels/Level_004.json", R"({"name": "Odd", "components": [{"type": "NoSuchThing"}]})");
    auto* mgr = makeManager();
    mgr->Initialize(4);
    ASSERT_EQ(errors.size(), 1u) << errorText();
    EXPECT_NE(errors[0].find("Levels/Level_004"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("NoSuchThing"), std::string::npos) << errors[0];
    EXPECT_TRUE(mgr->stage);
}

}  // namespace
}  // namespace run_test

namespace run_test {
namespace {

TEST_F(StageTest, TheEndlessStageStopsTheLastBlocksMoversAndDropsPassedBlocks) {
    // A block of size 6 with a cart that can move on its own, so that the test can see it being
    // stopped.
    write("blockS/Cart.json", R"({"name": "Block", "components": [{"type": "StageBlock", "size": 6}],
        "children": [{"name": "Cart", "layer": 9, "components": [{"type": "MoveShelter", "speed": 1},
          {"type": "BoxCollider2D", "size": [1, 1]}]}]})");
    write("Coin/coinGame.json", R"({"name": "coinGame"})");
    write("Levels/Endless.json", levelJson(1000));
    auto& o = world.createObject("Endless");
    auto* s = world.instantiate("Levels/Endless", &o)->getComponent<Stage>();
    // Set before Initialize, since no manager is there to prepare the stage.
    s->isEndless = true;
    // The stage takes over the random source; a fixed seed makes the decorations the same at each
    // run.
    s->Initialize(StageMgr_Level::BackgroundRow(1), std::make_unique<Random>(7));
    auto tpl = eng::Resources::load<eng::Template>("blockS/Cart");
    StageBlock* first = s->AddStageBlock(*tpl, 3);
    ASSERT_TRUE(first);
    auto* cart = first->object().find("Cart")->getComponent<MoveShelter>();
    // Started by hand, so that adding the next block has a moving cart to stop.
    cart->isMove = true;
    StageBlock* second = s->AddStageBlock(*tpl, 9);
    ASSERT_TRUE(second);
    EXPECT_FALSE(cart->isMove);  // stopped for good
    EXPECT_EQ(s->stageBlockList.size(), 2u);
    EXPECT_FLOAT_EQ(second->object().localPosition().x, 9);
    // The coin block is not counted in stageBlockList, which still holds two blocks after the next
    // move.
    ASSERT_TRUE(s->AddCoinStageBlock(9));
    // The first block goes once its far end passes −10; one block per move.
    s->Move(3 + 6 + 10 - 0.01f, 0);
    EXPECT_EQ(s->stageBlockList.size(), 2u);
    s->Move(0.02f, 0);
    EXPECT_EQ(s->stageBlockList.size(), 1u);
    // Middle decorations keep coming up to x 10 as the world moves.
    s->Move(0, 30);
    // Starts far below any real position, so a layer with no decorations fails the check that
    // follows.
    float furthest = -1e9f;
    for (const auto& c : s->middleObjectParent->children()) furthest = std::max(furthest, c->position().x);
    EXPECT_GT(furthest, 0);
    // New decorations may come up to the spawn position but not beyond it; the small margin is for
    // rounding.
    EXPECT_LE(furthest, s->middleSpawnPositionX + 1e-3f);
}

}  // namespace
}  // namespace run_test
