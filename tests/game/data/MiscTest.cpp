#include <gtest/gtest.h>

#include <functional>

#include "game/data/KvInt.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/U_Json.h"

namespace {

TEST(U_JsonTest, ObjectPropertiesBecomeTextPairsInDocumentOrder) {
    auto pairs = U_Json::Convert2KeyValue(R"({"b": "x", "a": 1, "f": 1.5, "t": true, "n": null, "o": {"k": [1, 2]}})");
    ASSERT_TRUE(pairs);
    const std::vector<JsonKVP> expected = {
        {"b", "x"}, {"a", "1"}, {"f", "1.5"}, {"t", "true"}, {"n", "null"}, {"o", R"({"k":[1,2]})"}};
    EXPECT_EQ(*pairs, expected);
}

TEST(U_JsonTest, TextThatIsNotAJsonObjectGivesNoList) {
    for (const char* bad : {"", "not json", "[1, 2]", "\"text\"", "{\"a\": 1", "{} trailing"}) {
        EXPECT_FALSE(U_Json::Convert2KeyValue(bad)) << bad;
    }
    EXPECT_TRUE(U_Json::Convert2KeyValue("{}")->empty());
}

TEST(LocalCacheMgrTest, HoldsAnyValueByTagForTheProcess) {
    LocalCacheMgr::Clear();
    int calls = 0;
    LocalCacheMgr::Save("PanelBox.Callback", std::function<void(bool)>([&](bool) { ++calls; }));
    LocalCacheMgr::Save("count", 3);
    LocalCacheMgr::Save("title", "text");
    LocalCacheMgr::Load<std::function<void(bool)>>("PanelBox.Callback")(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LocalCacheMgr::Load<int>("count"), 3);
    EXPECT_EQ(LocalCacheMgr::Load<std::string>("title"), "text");
    EXPECT_EQ(LocalCacheMgr::Load<int>("title", -1), -1) << "another type reads as the default";
    EXPECT_EQ(LocalCacheMgr::Load<int>("missing"), 0);
    LocalCacheMgr::Save("count", 4);
    EXPECT_EQ(LocalCacheMgr::Load<int>("count"), 4);
    EXPECT_TRUE(LocalCacheMgr::Remove("count"));
    EXPECT_FALSE(LocalCacheMgr::Remove("count"));
    EXPECT_FALSE(LocalCacheMgr::Exists("count"));
    LocalCacheMgr::Clear();
    EXPECT_FALSE(LocalCacheMgr::Exists("title"));
}

TEST(KvIntTest, IsBuiltFromAPair) {
    KvInt kv(std::make_pair(3, 9));
    EXPECT_EQ(kv.Key, 3);
    EXPECT_EQ(kv.Value, 9);
}

} // namespace
