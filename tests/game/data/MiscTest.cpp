/*
 * Tests three small helpers of the data layer that need no save files: the JSON-to-pairs
 * conversion, the in-memory cache by tag, and the KvInt pair. The cache is shared by the whole
 * process, so its tests clear it before and after use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/KvInt.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/U_Json.h"

namespace {

TEST(U_JsonTest, ObjectPropertiesBecomeTextPairsInDocumentOrder) {
    // Text values lose their quotes, and nested values become compact JSON. "b" before "a" shows
    // that the pairs are not sorted by name.
    auto pairs = U_Json::Convert2KeyValue(R"({"b": "x", "a": 1, "f": 1.5, "t": true, "n": null, "o": {"k": [1, 2]}})");
    ASSERT_TRUE(pairs);
    const std::vector<JsonKVP> expected = {{"b", "x"},    {"a", "1"},    {"f", "1.5"},
                                           {"t", "true"}, {"n", "null"}, {"o", R"({"k":[1,2]})"}};
    EXPECT_EQ(*pairs, expected);
}

TEST(U_JsonTest, TextThatIsNotAJsonObjectGivesNoList) {
    // An array and a plain string are valid JSON but not objects, and text after a complete object
    // spoils it as well.
    for (const char* bad : {"", "not json", "[1, 2]", "\"text\"", "{\"a\": 1", "{} trailing"}) {
        EXPECT_FALSE(U_Json::Convert2KeyValue(bad)) << bad;
    }
    // An empty object is a success with no pairs, unlike the missing list above.
    EXPECT_TRUE(U_Json::Convert2KeyValue("{}")->empty());
}

TEST(LocalCacheMgrTest, HoldsAnyValueByTagForTheProcess) {
    LocalCacheMgr::Clear();
    int calls = 0;
    LocalCacheMgr::Save("PanelBox.Callback", std::function<void(bool)>([&](bool) { ++calls; }));
    LocalCacheMgr::Save("count", 3);
    // A text literal is stored so that it reads back as std::string.
    LocalCacheMgr::Save("title", "text");
    LocalCacheMgr::Load<std::function<void(bool)>>("PanelBox.Callback")(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LocalCacheMgr::Load<int>("count"), 3);
    EXPECT_EQ(LocalCacheMgr::Load<std::string>("title"), "text");
    EXPECT_EQ(LocalCacheMgr::Load<int>("missing", -1), -1) << "the default stands for a missing tag";
    EXPECT_EQ(LocalCacheMgr::Load<int>("missing"), 0);
    LocalCacheMgr::Save("count", 4);
    EXPECT_EQ(LocalCacheMgr::Load<int>("count"), 4);
    // The result tells whether the tag was there, hence false the second time.
    EXPECT_TRUE(LocalCacheMgr::Remove("count"));
    EXPECT_FALSE(LocalCacheMgr::Remove("count"));
    EXPECT_FALSE(LocalCacheMgr::Exists("count"));
    LocalCacheMgr::Clear();
    EXPECT_FALSE(LocalCacheMgr::Exists("title"));
}

// A reader that names the wrong type is a fault of the code: it is logged and
// gets nothing, never a value that merely looks like one.
struct Args {
    static constexpr const char* CacheTag = "Test_Args";
    std::function<void()> yes;
    int count = 0;
};
// Shares its tag with Args, so both types address the same entry. The 7 would give away a
// default-made object.
struct OtherArgs {
    static constexpr const char* CacheTag = "Test_Args";
    int count = 7;
};

TEST(LocalCacheMgrTest, AWrongTypeIsAnErrorAndReadsAsNothing) {
    std::vector<std::string> errors;
    auto old = eng::Log::setSink([&](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Error) errors.push_back(m);
    });
    LocalCacheMgr::Clear();
    LocalCacheMgr::Save("title", "text");
    LocalCacheMgr::SaveArgs(Args{nullptr, 5});

    ASSERT_TRUE(LocalCacheMgr::FindArgs<Args>());
    EXPECT_EQ(LocalCacheMgr::FindArgs<Args>()->count, 5);
    EXPECT_FALSE(LocalCacheMgr::Find<int>("missing"));
    EXPECT_TRUE(errors.empty()) << "a missing tag is no error";

    EXPECT_FALSE(LocalCacheMgr::FindArgs<OtherArgs>()) << "no default-made struct";
    EXPECT_FALSE(LocalCacheMgr::Find<int>("title"));
    // The tag exists with another type, so the result is int's zero value and not the given -1.
    EXPECT_EQ(LocalCacheMgr::Load<int>("title", -1), 0) << "the default is for a missing tag only";
    // One error for each of the three wrong reads above, in call order.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'Test_Args'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("OtherArgs"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'title'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("int"), std::string::npos) << errors[1];
    EXPECT_EQ(LocalCacheMgr::Load<std::string>("title"), "text") << "the stored value is left alone";
    EXPECT_EQ(errors.size(), 3u);
    // The sink holds a reference to the local errors list, so it must be replaced before the
    // function returns.
    eng::Log::setSink(old);
    LocalCacheMgr::Clear();
}

TEST(KvIntTest, IsBuiltFromAPair) {
    KvInt kv(std::make_pair(3, 9));
    EXPECT_EQ(kv.Key, 3);
    EXPECT_EQ(kv.Value, 9);
}

}  // namespace
