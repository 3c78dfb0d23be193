/*
 * Checks skins against the sheet and the player's record. A skin's id gives its category, and the
 * category decides which slot of the record it is worn in and which random flag applies. IsHave,
 * IsNewer and IsWearing look at the live record from DataMgr::Data(), while the condition and
 * progress methods take the record as an argument. Activity skins depend on the pinned clock and
 * the record's activityBeginTime as well.
 */
#include <gtest/gtest.h>

#include "game/data/DataMgr.h"
#include "game/data/SkinData.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;

class SkinCatalogueTest : public DataTest {
protected:
    // The reference outlives the local pointer because the loaded sheet also holds the row; do not
    // keep it across a change of sheets. An unknown id throws with its number instead of giving a
    // null to dereference.
    static const SkinData& Skin(int32_t id) {
        auto s = SkinSheetMgr::GetData(id);
        if (!s) throw std::runtime_error("no skin " + std::to_string(id));
        return *s;
    }
    // Builds a skin in memory, so a test can pair any obtain type and value without a sheet row
    // for it.
    static SkinData Row(ObtainType type, int32_t value, int32_t id = 1005) {
        SkinData s;
        s.id = id;
        s.name = "Test";
        s.obtainType = int32_t(type);
        s.value = value;
        return s;
    }
};

TEST_F(SkinCatalogueTest, CategoryComesFromTheThousandsGroup) {
    // The group is the id divided by 1000: 2040 gives 2, Face. Groups other than 2, 3 and 4 fall
    // back to Cat, so 999, 5000, 0 and the negative id are cats too.
    const std::pair<int32_t, SkinType> cases[] = {
        {999, SkinType::Cat},   {1002, SkinType::Cat}, {2040, SkinType::Face}, {3001, SkinType::Hat},
        {4009, SkinType::Girl}, {5000, SkinType::Cat}, {0, SkinType::Cat},     {-2001, SkinType::Cat},
    };
    for (auto [id, type] : cases) EXPECT_EQ(CategoryOfId(id), type) << id;
}

TEST_F(SkinCatalogueTest, PathsAndKeysAreBuiltFromDirectoryAndName) {
    const SkinData& hat = Skin(3004);
    EXPECT_EQ(hat.Directory(), "Hat");
    // The directory comes from the category and the rest from the sheet's name: Hat and Cap give
    // the key and both paths below.
    EXPECT_EQ(hat.LocalizationKey(), "Hat/Cap");
    EXPECT_EQ(hat.TemplatePath(), "Hat/Prefab/Hat_Cap");
    EXPECT_EQ(hat.IconName(), "Hat/Icon/Icon_Hat_Cap");
    EXPECT_EQ(Skin(2040).TemplatePath(), "Face/Prefab/Face_Blush");
    EXPECT_EQ(Skin(4009).IconName(), "Girl/Icon/Icon_Girl_Schoolgirl");
    EXPECT_EQ(Skin(1002).Directory(), "Cat");
    // Translates one key and returns others as they are, so the changed name proves that
    // LocalizedName looks up LocalizationKey.
    DataTerms::SetTranslator(
        [](std::string_view key) { return key == "Hat/Cap" ? std::string("Baseball cap") : std::string(key); });
    EXPECT_EQ(hat.LocalizedName(), "Baseball cap");
    EXPECT_FALSE(SkinData::CheckInstance(nullptr));
    // A default-built skin has no name, and that alone is enough to be refused.
    SkinData nameless;
    EXPECT_FALSE(SkinData::CheckInstance(&nameless));
    EXPECT_TRUE(SkinData::CheckInstance(&hat));
}

TEST_F(SkinCatalogueTest, AddAvatarOwnsOnceAndMarksNew) {
    GameData& d = DataMgr::Data();
    // A copy, not a reference, so it still holds the list from before the calls.
    auto owned = d.avatarIdList;
    d.AddAvatar(Skin(1002));
    EXPECT_EQ(d.avatarIdList, owned) << "an owned skin changes nothing";
    EXPECT_TRUE(d.newAvatarIdList.empty());
    d.AddAvatar(Skin(2040));
    d.AddAvatar(Skin(2040));
    // Two grants of the same skin must add a single entry, at the end of the list.
    owned.push_back(2040);
    EXPECT_EQ(d.avatarIdList, owned);
    EXPECT_EQ(d.newAvatarIdList, std::vector<int32_t>{2040});
    EXPECT_TRUE(Skin(2040).IsHave());
    EXPECT_TRUE(Skin(2040).IsNewer());
    EXPECT_FALSE(Skin(2040).IsWearing()) << "granting does not put it on";
}

TEST_F(SkinCatalogueTest, ChangeAvatarWearsInItsCategoryAndClearsTheNewMark) {
    GameData& d = DataMgr::Data();
    d.AddAvatar(Skin(2040));
    d.AddAvatar(Skin(1003));
    // Copies the whole record so that the three slots not concerned can be compared after the
    // change.
    GameData before = d;
    d.ChangeAvatar(Skin(2040));
    EXPECT_EQ(d.catFaceItemId, 2040);
    EXPECT_EQ(std::tie(d.catId, d.catHeadgearId, d.girlSkinId),
              std::tie(before.catId, before.catHeadgearId, before.girlSkinId));
    // Wearing 2040 clears its own mark only; 1003 stays new until it is worn further down.
    EXPECT_EQ(d.newAvatarIdList, std::vector<int32_t>{1003});
    EXPECT_TRUE(Skin(2040).IsWearing());
    d.ChangeAvatar(Skin(4010));
    EXPECT_EQ(d.girlSkinId, 4010);
    d.ChangeAvatar(Skin(3004));
    EXPECT_EQ(d.catHeadgearId, 3004);
    d.ChangeAvatar(Skin(1003));
    EXPECT_EQ(d.catId, 1003);
    EXPECT_TRUE(d.newAvatarIdList.empty());
}

TEST_F(SkinCatalogueTest, RandomFlagsBelongToTheirCategory) {
    GameData& d = DataMgr::Data();
    d.SetRandom(true, SkinType::Face);
    EXPECT_TRUE(d.isRandomCatFaceItem);
    EXPECT_TRUE(d.GetRandom(SkinType::Face));
    EXPECT_FALSE(d.GetRandom(SkinType::Cat) || d.GetRandom(SkinType::Hat) || d.GetRandom(SkinType::Girl));
    // None has no flag behind it: setting it is ignored and reading it gives false.
    d.SetRandom(true, SkinType::None);
    EXPECT_FALSE(d.GetRandom(SkinType::None));
    d.SetRandom(true, SkinType::Girl);
    // The flag for Girl is the field isRandomAvatar, whose name does not show the category.
    EXPECT_TRUE(d.isRandomAvatar);
    d.SetRandom(true, SkinType::Hat);
    EXPECT_TRUE(d.isRandomCatHeadgear);
    d.SetRandom(true, SkinType::Cat);
    EXPECT_TRUE(d.isRandomCat);
}

TEST_F(SkinCatalogueTest, ConditionsAndProgressFollowTheRecord) {
    // A separate record, not the live one, so the results can only come from the argument passed
    // in.
    GameData d = DataMgr::CreateData();
    d.dailyLoginCount = 3;
    d.highScore = 20;
    struct Case {
        const char* what;
        ObtainType type;
        int32_t value;
        int32_t stage;
        bool met;
        float progress;
        const char* text;
    };
    // Level counts cleared stages, which is stage minus 1: at stage 6 it is 5 of 10, or 0.5, and
    // at stage 10 still 9 of 10, so level 10 needs stage 11. The ratio is not capped, so 3 logins
    // of 2 give 1.5. Types without a countable goal are not met and report -1 with an empty text.
    const Case cases[] = {
        {"level 10 at stage 11", ObtainType::Level, 10, 11, true, 1.0f, "10/10"},
        {"level 10 at stage 6", ObtainType::Level, 10, 6, false, 0.5f, "5/10"},
        {"level 10 at stage 10", ObtainType::Level, 10, 10, false, 0.9f, "9/10"},
        {"three logins of seven", ObtainType::Date, 7, 1, false, 3.f / 7.f, "3/7"},
        {"three logins of two: not clamped", ObtainType::Date, 2, 1, true, 1.5f, "3/2"},
        {"score 20 of 20", ObtainType::HighScore_n, 20, 1, true, 1.0f, "20/20"},
        {"shop", ObtainType::Shop, 0, 1, false, -1.0f, ""},
        {"gift box", ObtainType::GiftBox, 0, 1, false, -1.0f, ""},
        {"daily gift", ObtainType::DailyGift, 0, 1, false, -1.0f, ""},
        {"activity coin", ObtainType::ActivityCoin, 100, 1, false, -1.0f, ""},
        {"default", ObtainType::Default, 0, 1, false, -1.0f, ""},
        {"not available", ObtainType::NotAvailable, 0, 1, false, -1.0f, ""},
    };
    for (const auto& c : cases) {
        d.stage = c.stage;
        SkinData s = Row(c.type, c.value);
        EXPECT_EQ(s.IsConditionEnough(d), c.met) << c.what;
        EXPECT_FLOAT_EQ(s.GetAcquisitionConditionProgress(d), c.progress) << c.what;
        EXPECT_EQ(s.GetAcquisitionConditionProgressText(d), c.text) << c.what;
    }
}

TEST_F(SkinCatalogueTest, ActivitySkinsCountOnlyDuringTheirActivity) {
    // With the clock pinned, the running activity depends on the steps below and not on the day
    // the test is run.
    data_test::PinClock(data_test::Ticks(2026, 6, 1, 12));
    GameData& d = DataMgr::Data();
    // Both counts match the values of their skins exactly, so from here on only the activity
    // decides whether a condition is met.
    d.activityAdCount = 4;
    d.activitLevelCount = 5;
    const SkinData& rv = Skin(2011);     // ActivityRv 4, in activity 1 (days 0-6)
    const SkinData& level = Skin(1014);  // ActivityLevel 5, in activity 1
    const SkinData& elsewhere = Skin(3004);

    EXPECT_FALSE(rv.IsInCurrentActivity()) << "the activity clock has not started";
    EXPECT_FALSE(rv.IsConditionEnough(d));
    EXPECT_FLOAT_EQ(rv.GetAcquisitionConditionProgress(d), 1.0f) << "progress shows the stored count anyway";
    EXPECT_EQ(rv.GetAcquisitionConditionProgressText(d), "4/4");

    // Makes today day 0 of the activities, which puts activity 1 in progress.
    d.activityBeginTime = PackedTime::Now();
    EXPECT_TRUE(rv.IsInCurrentActivity());
    EXPECT_TRUE(rv.IsConditionEnough(d));
    EXPECT_TRUE(level.IsConditionEnough(d));
    EXPECT_FALSE(elsewhere.IsInCurrentActivity());

    // 7 times 86400 seconds moves from day 0 to day 7, the first day after activity 1.
    data_test::AdvanceSeconds(7 * 86400.0);  // activity 2 now runs
    EXPECT_FALSE(rv.IsConditionEnough(d));
    EXPECT_TRUE(elsewhere.IsInCurrentActivity());
    // IsActivity does not follow the clock: it stays true for a skin whose activity is over, and
    // is false for 3004 although that skin belongs to the running one.
    EXPECT_TRUE(rv.IsActivity());
    EXPECT_FALSE(elsewhere.IsActivity());
}

TEST_F(SkinCatalogueTest, ConditionTextsAreTranslatedFormats) {
    DataTerms::SetTranslator([](std::string_view key) {
        if (key == "skin/Conditions_Level") return std::string("Clear level {0}");
        if (key == "skin/Conditions_HighScore_n") return std::string("Score {0} ({0}!)");
        if (key == "skin/Conditions_Shop") return std::string("Buy {0} in the shop");
        // Keys without a text come back in brackets, which makes the requested key visible in the
        // expectations.
        return "[" + std::string(key) + "]";
    });
    EXPECT_EQ(Row(ObtainType::Level, 12).TypeText(), "Clear level 12");
    // Both placeholders are filled, not just the first.
    EXPECT_EQ(Row(ObtainType::HighScore_n, 30).TypeText(), "Score 30 (30!)");
    EXPECT_EQ(Row(ObtainType::Shop, 5).TypeText(), "Buy {0} in the shop") << "shown unchanged";
    EXPECT_EQ(Row(ObtainType::Date, 3).TypeText(), "[skin/Conditions_Date]");
    // 42 has no name among the obtain types, so the number itself goes into the key.
    EXPECT_EQ(Row(static_cast<ObtainType>(42), 1).TypeText(), "[skin/Conditions_42]");
}

TEST_F(SkinCatalogueTest, SheetQueriesWalkTheSheetInOrder) {
    auto cats = SkinSheetMgr::GetCats();
    std::vector<int32_t> ids;
    for (const auto& s : cats) ids.push_back(s->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1002, 1003, 1005, 1014}));
    EXPECT_EQ(SkinSheetMgr::GetFaces().size(), 3u);
    EXPECT_EQ(SkinSheetMgr::GetHats().size(), 3u);
    EXPECT_EQ(SkinSheetMgr::GetGirls().size(), 3u);
    auto dates = SkinSheetMgr::GetDatasByCondition(ObtainType::Date);
    ASSERT_EQ(dates.size(), 2u);
    // In sheet order 1003 comes first; sorted by value, further down, 2040 does.
    EXPECT_EQ(dates[0]->id, 1003);
    auto byValue = SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::Date);
    EXPECT_EQ(byValue[0]->id, 2040);
    auto byOrder = SkinSheetMgr::GetDatas_ByCondition_SortByOrder(ObtainType::Default);
    ASSERT_EQ(byOrder.size(), 4u);
    for (const auto& s : byOrder) EXPECT_EQ(s->order, 1);
    EXPECT_EQ(SkinSheetMgr::GetData(9999), nullptr);
}

TEST_F(SkinCatalogueTest, TheWornGirlFallsBackToTheDefaultOutfit) {
    DataMgr::Data().girlSkinId = 4010;
    EXPECT_EQ(DataMgr::Data().GetDataGirl()->id, 4010);
    // 4999 lies in the Girl group but has no row in the sheet.
    DataMgr::Data().girlSkinId = 4999;
    auto girl = DataMgr::Data().GetDataGirl();
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->id, 4009);
    // The getter also repairs the record: after the call the stored id is the default outfit, so
    // reading the worn girl can change saved state.
    EXPECT_EQ(DataMgr::Data().girlSkinId, 4009);
}

}  // namespace
