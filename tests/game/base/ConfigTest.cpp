/*
 * Loads GameConfig and DevConfig from JSON written into a temporary content folder and checks
 * defaults and overrides, then checks the back-key stack on its own. Both configs are static, so a
 * test first writes its files and then calls Reload on each before reading values. The fixture
 * swaps the resource roots for the temporary folder and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"
#include "game/ui/BtnBackMgr.h"
#include "tests/support/TestSupport.h"

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = testing_support::freshDir("content");
        saved = eng::Resources::roots();
        eng::Resources::setRoots({content});
    }
    void TearDown() override {
        // The roots go back before the reloads, otherwise the configs could be read from the
        // test's folder again and leak into later tests.
        eng::Resources::setRoots(saved);
        DevConfig::Reload();
        GameConfig::Reload();
    }
    void write(const char* name, const char* text) {
        std::ofstream(content / (std::string(name) + ".json")) << text;
        // Without this, a reload could be handed an asset cached earlier under the same name.
        eng::Resources::clearCache();
    }
    std::filesystem::path content;
    std::vector<std::filesystem::path> saved;
};

TEST_F(ConfigTest, DefaultsWhenTheAssetHasNoValues) {
    write("GameConfig", "{}");
    write("DevConfig", "{}");
    GameConfig::Reload();
    DevConfig::Reload();
    const GameConfig& c = GameConfig::Ins();
    EXPECT_EQ(c.levelCount, 100);
    EXPECT_FLOAT_EQ(c.girlMoveSpeed(), 5);
    EXPECT_FLOAT_EQ(c.slipTime, 1);
    EXPECT_EQ(c.reviveCount_Survival, 5);
    EXPECT_EQ(c.platfromType, PlatfromType::android);
    EXPECT_EQ(DevConfig::Ins().speed, 50);
    EXPECT_FALSE(DevConfig::Ins().isInvincible);
}

TEST_F(ConfigTest, DeveloperSpeedReplacesTheAssetSpeed) {
    write("GameConfig", R"({"_girlMoveSpeed": 7.5})");
    write("DevConfig", R"({"isChangeSpeed": true})");
    GameConfig::Reload();
    DevConfig::Reload();
    // The file sets no speed, so 50 is DevConfig's default. The choice is made on each call, so
    // clearing the flag below brings back 7.5 without a reload.
    EXPECT_FLOAT_EQ(GameConfig::Ins().girlMoveSpeed(), 50.0f);
    DevConfig::Ins().isChangeSpeed = false;
    EXPECT_FLOAT_EQ(GameConfig::Ins().girlMoveSpeed(), 7.5f);
}

TEST(BtnBackMgrTest, EmptyStackRunsTheGenericActionOtherwiseTheTopOne) {
    eng::World w;
    auto* mgr = w.createObject("back").addComponent<BtnBackMgr>();
    int generic = 0;
    std::vector<bool> popped;
    BtnBackMgr::SetGenericAction([&] { ++generic; });
    mgr->OnBackKey();
    EXPECT_EQ(generic, 1);
    mgr->SetAction([&](bool pressed) { popped.push_back(pressed); });
    mgr->SetAction([&] { popped.push_back(false); });
    mgr->OnBackKey();
    mgr->PopAction();
    mgr->PopAction();  // empty: nothing happens
    // The back key runs the plain action, which pushes false. The first PopAction then runs the
    // other one with pressed = false, so both entries are false.
    EXPECT_EQ(popped, (std::vector<bool>{false, false}));
    mgr->SetDisable();
    mgr->OnBackKey();
    EXPECT_EQ(generic, 1);
    // The action is static and captures a local by reference, so it is cleared before that local
    // goes away.
    BtnBackMgr::SetGenericAction(nullptr);
}

}  // namespace
