// The skin menu on the real home screen and the real catalogue, and on a
// catalogue with two more hats (whose art is missing): paged grids with dots,
// the no-accessory and secret nodes, claims free or by video, the page a new
// skin opens on, red points, and bad stored values.
#include "tests/game/home/HomeFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColorEffect.h"
#include "game/data/AesStringCipher.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/skins/AvatarNode.h"
#include "game/skins/MenuSkin.h"
#include "game/skins/PanelSkinConditions.h"
#include "game/skins/SkinIcon.h"
#include "tests/support/TestSupport.h"

namespace home_test {
namespace {

TEST(SkinMenuPages, SixteenSkinsAPageAndTheAccessoryTabsAlsoShowTheNextPagesFirst) {
    struct Case {
        SkinType tab;
        int count, page, begin, end;
    };
    for (Case c :
         {Case{SkinType::Cat, 16, 0, 0, 16}, Case{SkinType::Cat, 17, 0, 0, 16}, Case{SkinType::Cat, 17, 1, 16, 17},
          Case{SkinType::Girl, 33, 2, 32, 33}, Case{SkinType::Hat, 16, 0, 0, 16}, Case{SkinType::Hat, 17, 0, 0, 17},
          Case{SkinType::Hat, 17, 1, 16, 17}, Case{SkinType::Face, 33, 1, 16, 33}}) {
        auto [b, e] = MenuSkin::PageRange(c.tab, c.page, c.count);
        EXPECT_EQ(b, c.begin) << int(c.tab) << " " << c.count << " " << c.page;
        EXPECT_EQ(e, c.end) << int(c.tab) << " " << c.count << " " << c.page;
    }
}

class SkinMenu : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        PrefsMgr::SetCountClickGo(5);
        for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4}) {
            set(true);
        }
    }
    void TearDown() override {
        HomeTest::TearDown();
        if (!savedRoots.empty()) {
            eng::Resources::setRoots(savedRoots);
            eng::Resources::clearCache();
            SpreadsheetDataManager::Ins().ClearForTests();
            SkinSheetMgr::ResetForTests();
        }
    }
    // The real catalogue and two more hats, whose template and icon do not exist.
    void useCatalogueWithTwoMoreHats() {
        std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content/sheets/Skin.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        json.erase(json.find_last_of(']'));
        json += R"(, {"id": 3100, "order": 50, "name": "Lost", "value": 0, "obtainType": 0},
                     {"id": 3101, "order": 51, "name": "Gone", "value": 0, "obtainType": 0}])";
        auto root = testing_support::freshDir("sheets");
        std::filesystem::create_directories(root / "Data");
        eng::AtomicFile::write(root / "Data" / "Skin.txt", AesStringCipher::Encrypt(json));
        savedRoots = eng::Resources::roots();
        auto roots = savedRoots;
        roots.insert(roots.begin(), root);
        eng::Resources::setRoots(roots);
        eng::Resources::clearCache();
        SpreadsheetDataManager::Ins().ClearForTests();
        SkinSheetMgr::ResetForTests();
    }
    MenuSkin* open() {
        tap(*object("UI/BottomBar/BtnSkin"));
        MenuSkin* m = nullptr;
        EXPECT_TRUE(until([&] { return (m = find<MenuSkin>()) != nullptr; }, 60)) << errorText();
        frames(3);
        return m;
    }
    void close(MenuSkin* m) {
        tap(m->btnClose->object());
        EXPECT_TRUE(until([&] { return world->findScene("MenuSkin") == nullptr; }, 30));
        frames(2);
    }
    void openTab(MenuSkin* m, const char* tab) {
        tap(*object(std::string("MenuSkin/Panel/Tabs/") + tab));
        frames(2);
    }
    static AvatarNode* node(MenuSkin* m, int id) {
        for (auto& n : m->nodeList) {
            if (n && n->skinData && n->skinData->id == id) return n.get();
        }
        return nullptr;
    }
    static bool silhouette(AvatarNode* n) {
        auto* e = n->icon->object().getComponent<eng::UiColorEffect>();
        return e && e->mode() == eng::UiColorEffectMode::Fill && e->factor() == 1;
    }
    std::vector<std::filesystem::path> savedRoots;
};

TEST_F(SkinMenu, TheRealCatalogueInPagesWithDotsAndNoAccessoryNodes) {
    launch();
    MenuSkin* m = open();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->selectedCategory, SkinType::Cat);
    EXPECT_EQ(m->nodeList.size(), 17u);
    EXPECT_EQ(m->PageCount(), 2);
    EXPECT_EQ(m->DotCount(), 2);
    AvatarNode* worn = node(m, DataMgr::Data().catId);
    ASSERT_TRUE(worn);
    EXPECT_TRUE(worn->IsSelected());
    EXPECT_EQ(m->tile->text(), worn->skinData->LocalizedName());

    openTab(m, "BtnHat");
    EXPECT_EQ(m->nodeList.size(), 15u);
    EXPECT_EQ(m->PageCount(), 1);
    EXPECT_EQ(m->DotCount(), 0);
    openTab(m, "BtnFace");
    AvatarNode* none = node(m, 2001);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNone);
    EXPECT_FALSE(none->icon->object().activeSelf());
    EXPECT_TRUE(none->goNone->activeSelf());
    EXPECT_TRUE(none->IsSelected());  // no face item worn
    EXPECT_EQ(PrefsMgr::SkinLastOpenMenu(), int(SkinType::Face));
    EXPECT_EQ(events("popupSkin", "tabFace"), 1);
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_F(SkinMenu, ASecretSkinIsASilhouetteUntilItCanBeClaimedThenAVideoClaimsAndWearsIt) {
    loginDays(3);
    DataMgr::SaveAll();
    launch();
    MenuSkin* m = open();
    ASSERT_TRUE(m);
    AvatarNode* midnight = node(m, 1004);  // secret, day 12 of the calendar
    ASSERT_TRUE(midnight);
    EXPECT_TRUE(silhouette(midnight));
    EXPECT_TRUE(midnight->secretObject->activeSelf());
    EXPECT_TRUE(midnight->lockObject->activeSelf());
    tap(midnight->object());
    PanelSkinConditions* panel = m->panelConditions.get();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->nameText->text(), "？？？");
    EXPECT_FALSE(panel->btnAd->object().activeSelf());
    EXPECT_TRUE(panel->slider->activeSelf());
    EXPECT_FLOAT_EQ(panel->SliderValue(), 0.25f);
    EXPECT_EQ(panel->progressText->text(), "3/12");
    tap(panel->btnClose->object());
    EXPECT_FALSE(panel->IsOpen());
    close(m);

    loginDays(12);
    m = open();
    midnight = node(m, 1004);
    ASSERT_TRUE(midnight);
    EXPECT_FALSE(silhouette(midnight));
    EXPECT_FALSE(midnight->secretObject->activeSelf());
    EXPECT_FALSE(midnight->lockObject->activeSelf());
    EXPECT_TRUE(midnight->adIcon->activeSelf());
    const int ads = DataMgr::Data().adCount;
    tap(midnight->object());
    ASSERT_TRUE(until([&] { return DataMgr::Data().HasAvatarId(1004); }, 600)) << errorText();
    EXPECT_EQ(adRequests("rvSkin"), 1);
    EXPECT_EQ(DataMgr::Data().adCount, ads + 1);
    // Revealed in the skin box, then worn.
    ASSERT_TRUE(until([&] { return DataMgr::Data().catId == 1004; }, 900)) << errorText();
    EXPECT_TRUE(node(m, 1004)->IsSelected());
}

TEST_F(SkinMenu, TheFirstLoginSkinIsClaimedWithoutAnAdvert) {
    loginDays(1);
    DataMgr::SaveAll();
    launch();
    MenuSkin* m = open();
    openTab(m, "BtnFace");
    AvatarNode* blush = node(m, 2040);
    ASSERT_TRUE(blush);
    EXPECT_TRUE(blush->getIcon->activeSelf());
    EXPECT_FALSE(blush->adIcon->activeSelf());
    const int ads = DataMgr::Data().adCount;
    tap(blush->object());
    EXPECT_TRUE(DataMgr::Data().HasAvatarId(2040));
    ASSERT_TRUE(until([&] { return DataMgr::Data().catFaceItemId == 2040; }, 900)) << errorText();
    EXPECT_EQ(adRequests("rvSkin"), 0);
    EXPECT_EQ(DataMgr::Data().adCount, ads);
}

TEST_F(SkinMenu, OpeningTheMenuClearsTheHomeRedPointAndANewClaimableSkinBringsItBack) {
    loginDays(1);  // 2040 can be claimed
    DataMgr::SaveAll();
    launch();
    auto redPoint = [&] { return shown("UI/BottomBar/BtnSkin/RedPoint"); };
    EXPECT_TRUE(redPoint());
    MenuSkin* m = open();
    EXPECT_TRUE(m->redPoint_Face->activeSelf());
    EXPECT_FALSE(m->redPoint_Girl->activeSelf());
    close(m);
    EXPECT_FALSE(redPoint());
    loginDays(3);  // and now 1003 as well
    find<MenuHome>()->UpdateBadge();
    EXPECT_TRUE(redPoint());
}

TEST_F(SkinMenu, AStoredTabOutOfRangeOpensTheCatTabOnItsFirstPage) {
    PrefsMgr::SetSkinLastOpenMenu(9);
    launch();
    MenuSkin* m = open();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->selectedCategory, SkinType::Cat);
    EXPECT_EQ(m->lastPage, 0);
}

TEST_F(SkinMenu, SeventeenHatsMakeTwoPagesSharingTheSeventeenthAndANewHatOpensItsPage) {
    useCatalogueWithTwoMoreHats();
    launch();
    // A new hat: the hat tab opens on its page, the cat tab on its first.
    GameData& d = DataMgr::Data();
    d.AddAvatar(*SkinSheetMgr::GetData(3101));
    MenuSkin* m = open();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->selectedCategory, SkinType::Cat);
    EXPECT_EQ(m->lastPage, 0);
    openTab(m, "BtnHat");
    EXPECT_EQ(m->PageCount(), 2);
    EXPECT_EQ(m->nodeList.size(), 18u);  // 17 + 1
    int seventeenth = 0;
    for (auto& n : m->nodeList) seventeenth += n->skinData->id == 3101;
    EXPECT_EQ(seventeenth, 2);
    EXPECT_EQ(m->lastPage, 1);
    frames(2);
    EXPECT_EQ(m->DotCount(), 2);
    // The rows without art show placeholders, one warning each, and the menu works.
    int missing = 0;
    for (const auto& w : warnings) missing += w.find("placeholder") != std::string::npos;
    EXPECT_EQ(missing, 2) << warnings.size();
    openTab(m, "BtnCat");
    openTab(m, "BtnHat");
    missing = 0;
    for (const auto& w : warnings) missing += w.find("placeholder") != std::string::npos;
    EXPECT_EQ(missing, 2);
    EXPECT_TRUE(node(m, 3100)->icon->image->sprite());
    EXPECT_TRUE(errors.empty()) << errorText();
}

}  // namespace
}  // namespace home_test
