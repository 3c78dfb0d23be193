// The endless stage with the real stage, physics and background on test
// blocks: the chain keeps to the rows' cat-count ranges and follow-up lists,
// blocks after a cat appearance bring one, two or three coin rows, passed coin
// rows go as blocks do, a missing template is named once and skipped, and a
// sheet with a dead end is refused when it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/data/AesStringCipher.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/BlockSheetMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/run/LevelBgColorMgr.h"
#include "game/run/Stage.h"
#include "game/run/StageBlock.h"
#include "game/survival/BgSurvival.h"
#include "game/survival/StageMgr_Survival.h"
#include "tests/game/run/RunFixture.h"

namespace {

// Fixture that builds a small endless stage from files written by the test. The order is
// useBlocks, then build, then move and EndCatAction; the names of blocks placed while moving
// collect in a list that the tests examine.
class SurvivalStage : public run_test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Four plain blocks and one with a cat. A sheet may also name a template that is not
        // written here, which is how the missing one is produced.
        for (const char* name : {"A", "B", "C", "Late"}) block(name, false);
        block("Cat", true);
        write("Test/SurvivalStage.json",
              R"({"name": "StageMgr", "components": [{"type": "StageMgr_Survival", "stage": "Stage"}],
            "children": [{"name": "Stage", "components": [{"type": "Stage", "frontObjectParent": "Stage/Front",
              "middleObjectParent": "Stage/Middle"}], "children": [{"name": "Front"}, {"name": "Middle"}]}]})");
        StageMgr_Survival::catCount = 0;
        // A fixed seed repeats the same choice of blocks, so the counts checked below do not vary
        // from run to run.
        StageMgr_Survival::chainSeed = 11;
    }
    void TearDown() override {
        StageMgr_Survival::catCount = 0;
        StageMgr_Survival::chainSeed.reset();
        // Tests outside this fixture read the shipped sheet, so the one written here must not stay
        // loaded.
        forgetSheets();
        WorldFixture::TearDown();
    }
    // Writes a block 4 units long. The cat variant differs only in its CatAction child, which
    // carries the show trigger.
    void block(const std::string& name, bool cat) {
        std::string kids =
            cat ? R"(, "children": [{"name": "CatAction", "components": [{"type": "DefaultShowTrigger"}]}])" : "";
        write("blockS/" + name + ".json",
              R"({"name": ")" + name + R"(", "components": [{"type": "StageBlock", "size": 4}])" + kids + "}");
    }
    // Clears the shared spreadsheet manager together with the managers built on it. Clearing only
    // one side could leave old rows in use beside a new file.
    static void forgetSheets() {
        SpreadsheetDataManager::Ins().ClearForTests();
        BlockSheetMgr::ResetForTests();
        BgSheetMgr::ResetForTests();
        SkinSheetMgr::ResetForTests();
    }
    // Must run before build(), since the stage chooses its blocks from the sheet.
    void useBlocks(const std::string& json) {
        write("Data/LevelBlock.txt", AesStringCipher::Encrypt(json));
        forgetSheets();
    }
    StageMgr_Survival& build() {
        eng::SceneObject* o = world.instantiate("Test/SurvivalStage", nullptr);
        EXPECT_TRUE(o) << errorText();
        mgr = o->getComponent<StageMgr_Survival>();
        mgr->Initialize(nullptr);
        return *mgr;
    }
    // Moves the world in small steps, recording each new block's name.
    void move(float distance) {
        // Steps of 0.5 are small against a block length of 4, so new blocks are noticed one at a
        // time. Only the last block in the list is recorded, and a longer step could place two and
        // miss the first.
        for (float d = 0; d < distance; d += 0.5f) {
            const int before = mgr->blocksPlaced;
            mgr->Move(0.5f);
            world.runFrame(0, false);
            if (mgr->blocksPlaced != before) placed.push_back(mgr->stage->stageBlockList.back()->object().name());
        }
    }

    StageMgr_Survival* mgr = nullptr;
    // Grows over successive calls of move() until a test clears it. Blocks placed by build() are
    // not in it.
    std::vector<std::string> placed;
};

TEST_F(SurvivalStage, RowsKeepToTheirCatCountsAndTheirFollowUps) {
    useBlocks(
        R"([{"id": 1, "templateName": "A"}, {"id": 2, "templateName": "Late", "beginCatCount": 10, "whiteList": "3,4"},
                  {"id": 3, "templateName": "B"}, {"id": 4, "templateName": "C"}])");
    StageMgr_Survival& m = build();
    // 400 units are about 100 blocks of length 4, enough picks for a row that is wrongly allowed
    // to show up.
    move(400);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "Late"), 0) << "chosen before the count reached 10";
    m.EndCatAction(9);
    move(400);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "Late"), 0);
    // The lower bound is inclusive: at 9 the row was still barred, at 10 it may be chosen.
    m.EndCatAction(10);
    placed.clear();
    move(800);
    ASSERT_GT(std::count(placed.begin(), placed.end(), "Late"), 5) << errorText();
    // The last block has no recorded successor, so the loop stops one short. The list "3,4" holds
    // row ids, which are the templates B and C.
    for (size_t i = 0; i + 1 < placed.size(); ++i) {
        if (placed[i] == "Late") {
            EXPECT_TRUE(placed[i + 1] == "B" || placed[i + 1] == "C") << placed[i + 1];
        }
    }
    EXPECT_TRUE(errors.empty()) << errorText();
}

// Each end of a cat appearance places one block at the spawn point: the first
// five carry one coin row, the sixth to fifteenth two, from the sixteenth on
// three. Passed rows go, so the world does not keep them all.
TEST_F(SurvivalStage, SpawnedBlocksBringMoreCoinRowsAndPassedRowsGo) {
    useBlocks(R"([{"id": 1, "templateName": "Cat"}])");
    StageMgr_Survival& m = build();
    // The only row is a cat block, so the stage is in a cat appearance straight after building,
    // and each EndCatAction below has one to end.
    ASSERT_TRUE(m.isCatActioning);
    Stage& stage = *m.stage;
    std::map<int, size_t> rowsAt;
    size_t most = 0;
    for (int n = 1; n <= 20; ++n) {
        move(12);
        // Taken after the move, so rows that went while moving do not disturb the number this
        // spawn adds.
        const size_t before = stage.coinRowList.size();
        m.EndCatAction(n);
        // Filed under the stage's own count rather than under n, so the checks below also depend
        // on that count rising by one per spawn.
        rowsAt[m.count] = stage.coinRowList.size() - before;
        most = std::max(most, stage.coinRowList.size());
        EXPECT_TRUE(m.isCatActioning) << "each spawned block is a cat block again";
    }
    EXPECT_EQ(rowsAt[1], 1u);
    EXPECT_EQ(rowsAt[5], 1u);
    EXPECT_EQ(rowsAt[6], 2u);
    EXPECT_EQ(rowsAt[15], 2u);
    EXPECT_EQ(rowsAt[16], 3u);
    EXPECT_EQ(rowsAt[20], 3u);
    // 43 rows were placed; only those not yet past the destroy line are left.
    EXPECT_LE(most, 9u);
    for (const auto& row : stage.coinRowList) {
        ASSERT_TRUE(row);
        // A row is kept as long as its position plus 0.8 is still to the right of the destroy
        // line.
        EXPECT_GT(row->position().x + 0.8f, stage.objectDestroyPositionX);
    }
    // Leaving the list is not enough: a passed row must be destroyed in the world too. Rows
    // already marked for destruction may still hang under the parent and are not counted.
    size_t rowsInWorld = 0;
    for (const auto& c : stage.frontObjectParent->children())
        rowsInWorld += c->name() == "CoinRow" && !c->isDestroying();
    EXPECT_EQ(rowsInWorld, stage.coinRowList.size());
}

TEST_F(SurvivalStage, AMissingTemplateIsNamedOnceAndTheChainGoesOnWithAnother) {
    useBlocks(R"([{"id": 1, "templateName": "Gone"}, {"id": 2, "templateName": "A"}])");
    build();
    // About 50 blocks are placed, so the missing template can come up for choice many times, yet
    // just one error may be logged.
    move(200);
    ASSERT_EQ(errors.size(), 1u) << errorText();
    EXPECT_NE(errors[0].find("blockS/Gone"), std::string::npos) << errors[0];
    ASSERT_FALSE(placed.empty());
    EXPECT_TRUE(std::all_of(placed.begin(), placed.end(), [](const std::string& n) { return n == "A"; }));
}

// Every five cats a new colour, round the list of five.
TEST_F(SurvivalStage, TheBackgroundFadesToTheColourOfEveryFifthCat) {
    useBlocks(R"([{"id": 1, "templateName": "A"}])");
    // The colour manager is created before the stage, so it is there when the background is set
    // up. Its five pairs all differ, so a wrong index cannot pass.
    auto* colors = world.createObject("Colors").addComponent<LevelBgColorMgr>();
    for (int i = 0; i < 5; ++i)
        colors->survivalColors.push_back({eng::Color{0.1f * i, 0, 0, 1}, eng::Color{0, 0.1f * i, 0, 1}});
    StageMgr_Survival& m = build();
    auto* bg = dynamic_cast<BgSurvival*>(m.background.get());
    ASSERT_TRUE(bg) << errorText();
    // The index is the score divided by 5, wrapped at five colours: 24 gives 4, 25 gives 5 and
    // wraps to 0, 31 gives 6 and wraps to 1.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {14, 2}, {24, 4}, {25, 0}, {29, 0}, {31, 1}};
    for (auto [score, index] : cases) {
        m.EndCatAction(score);
        // Waits slightly longer than the fade, so the colour compared is the one reached and not a
        // blend.
        driver.stepSeconds(bg->fadeTime + 0.1);
        EXPECT_EQ(bg->prevColor, colors->survivalColors[static_cast<size_t>(index)]) << "score " << score;
    }
}

// One sheet for the dead-end search. Matching only part of the message leaves its remaining
// wording free.
struct DeadEndCase {
    const char* what;
    const char* sheet;
    const char* expect;  // part of the message; empty: no dead end
};

TEST(BlockSheet, DeadEndsAreFoundAndNamed) {
    // In the third sheet, row 2 ends after 9 cats and is the only follow-up of row 3, so from 10
    // on nothing can come after row 3. Messages count rows from 0, so id 3 is row 2, and its
    // missing template name shows as empty quotes.
    const DeadEndCase cases[] = {
        {"every list served", R"([{"id": 1}, {"id": 2, "beginCatCount": 10, "whiteList": "1"}])", ""},
        {"nothing starts a run early", R"([{"id": 1, "beginCatCount": 3}])", "start a run at cat count 0"},
        {"a list runs dry past a bound", R"([{"id": 1}, {"id": 2, "endCatCount": 9}, {"id": 3, "whiteList": "2"}])",
         "row 2 (id 3, \"\"): no follow-up is placeable at cat count 10"},
        {"a list names no row", R"([{"id": 1, "whiteList": "1,7"}])", "follow-up id 7 is no row"},
        {"two rows with one id", R"([{"id": 1}, {"id": 1}])", "a second row with this id"},
    };
    for (const auto& c : cases) {
        auto parsed = JsonHelper::JsonToArray<StageBlockData>(c.sheet);
        BlockSheetMgr::Rows rows;
        for (auto& r : parsed) rows.push_back(std::make_shared<const StageBlockData>(r));
        const std::string found = BlockSheetMgr::FindDeadEnd(rows);
        // An empty expectation needs its own branch, because searching for an empty string
        // succeeds in every message.
        if (*c.expect == 0) {
            EXPECT_EQ(found, "") << c.what;
        } else {
            EXPECT_NE(found.find(c.expect), std::string::npos) << c.what << ": " << found;
        }
    }
}

TEST_F(SurvivalStage, ASheetWithADeadEndIsRefusedWhenItLoadsNamingTheRow) {
    // Row A ends at 4 cats and allows only itself to follow. B is placeable from 5 on but is not
    // in A's list, so the chain would stop there.
    useBlocks(
        R"([{"id": 1, "templateName": "A", "endCatCount": 4, "whiteList": "1"}, {"id": 2, "templateName": "B", "beginCatCount": 5}])");
    try {
        // The sheet is loaded and checked on this first access, so the error is thrown here and
        // not by useBlocks.
        BlockSheetMgr::DataS();
        ADD_FAILURE() << "loaded";
    } catch (const SpreadsheetDataManager::SheetError& e) {
        EXPECT_NE(std::string(e.what()).find("\"LevelBlock\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("row 0 (id 1, \"A\")"), std::string::npos) << e.what();
    }
}

TEST(BlockSheet, TheShippedSheetHasNoDeadEndAndEveryTemplateIsAStageBlock) {
    EXPECT_EQ(BlockSheetMgr::FindDeadEnd(BlockSheetMgr::DataS()), "");
    // An empty or cut-off sheet would pass the loop below without testing anything; the minimum
    // size prevents that.
    EXPECT_GE(BlockSheetMgr::DataS().size(), 18u);
    for (const auto& row : BlockSheetMgr::DataS()) {
        auto tpl = row->GetTemplate<eng::Template>();
        EXPECT_TRUE(tpl) << row->GetTemplatePath();
    }
}

}  // namespace
