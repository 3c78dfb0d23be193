/*
 * Checks the small settings store, which keeps each value encrypted under a hash of its name, and
 * the helpers for named settings and day counting that sit on it. Typed values are stored as text,
 * so reading one means finding the hash, decrypting and then parsing. A missing or undecryptable
 * value gives the caller's default. Tests of persistence call Save and then Restart before reading
 * again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"
#include "game/data/RetentionMgr.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;
using data_test::Restart;

class CryptoPrefsTest : public DataTest {};

TEST_F(CryptoPrefsTest, StoreKeysAreMd5HexOfTheName) {
    EXPECT_EQ(CryptoPrefs::GetHash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptoPrefs::GetHash("UUID"), "5a54d9ad87f7c4c1c70c8f05b9515d5a");
    // The exact spelling matters: a name with one letter changed hashes to another key, and a
    // value stored under the old one would no longer be found.
    EXPECT_EQ(CryptoPrefs::GetHash("LevelId_WhienOverMax"), "23c3d438a6d77d05495c58ac4522b0a6");
}

TEST_F(CryptoPrefsTest, ValuesAreAesCbcWithZeroPaddingInBase64) {
    std::string key(31, '\0');
    key += '\xff';
    std::string iv;
    for (int i = 0; i < 16; ++i) iv += char(i);
    // Reference cipher texts from `openssl enc -aes-256-cbc -nopad` over the zero-padded text.
    EXPECT_EQ(CryptoPrefs::Encrypt("hello", key, iv), "46woxVZ/Ta/7ab1xRl7V3w==");
    // The 5 bytes of the text were filled up to a 16-byte block, and reading strips the zeros
    // again. The length is not stored, so zero bytes at the end of a text could not be told from
    // padding.
    EXPECT_EQ(CryptoPrefs::Decrypt("46woxVZ/Ta/7ab1xRl7V3w==", key, iv), "hello");
    EXPECT_EQ(CryptoPrefs::Encrypt("7"), "ucAuD1y4rfNCZPIkce4xgw==");                 // the shipped key
    EXPECT_EQ(CryptoPrefs::Encrypt("1234567890abcdef"), "m2b9YrG5AGt5KPWV6574kw==");  // a whole block: no padding
    // An empty text stays empty and gets no block.
    EXPECT_EQ(CryptoPrefs::Encrypt(""), "");
}

TEST_F(CryptoPrefsTest, TypedValuesRoundTripAndSurviveARestart) {
    CryptoPrefs::SetInt("count", -42);
    CryptoPrefs::SetBool("flag", true);
    CryptoPrefs::SetFloat("volume", 0.35f);
    CryptoPrefs::SetString("name", "ねこ and a text longer than one block");
    // Saving has to come before the restart, or there would be nothing on disk for the reads below
    // to find.
    ASSERT_TRUE(CryptoPrefs::Save());
    Restart();
    EXPECT_EQ(CryptoPrefs::GetInt("count", 0), -42);
    EXPECT_TRUE(CryptoPrefs::GetBool("flag", false));
    EXPECT_FLOAT_EQ(CryptoPrefs::GetFloat("volume", 1.0f), 0.35f);
    EXPECT_EQ(CryptoPrefs::GetString("name", ""), "ねこ and a text longer than one block");

    // On disk: hashed keys, encrypted values, never the names or the plain texts.
    std::string file = *eng::AtomicFile::read(eng::PrefStore::filePath());
    auto doc = nlohmann::json::parse(file);
    EXPECT_TRUE(doc.contains(CryptoPrefs::GetHash("count")));
    EXPECT_EQ(file.find("count"), std::string::npos);
    EXPECT_EQ(file.find("-42"), std::string::npos);
    // A fixed key and vector make the same text encrypt the same way each time, so the stored
    // value can be compared directly. Integers are stored as their decimal text.
    EXPECT_EQ(doc[CryptoPrefs::GetHash("count")], CryptoPrefs::Encrypt("-42"));
}

TEST_F(CryptoPrefsTest, MissingKeysReadAsTheDefault) {
    EXPECT_EQ(CryptoPrefs::GetInt("LevelId_WhienOverMax", 1), 1);
    CryptoPrefs::SetInt("LevelId_WhienOverMax", 7);
    // The stored 7 differs from the default of 1, so the answer shows which of the two was used.
    EXPECT_EQ(CryptoPrefs::GetInt("LevelId_WhienOverMax", 1), 7);
    EXPECT_FALSE(CryptoPrefs::GetBool("never written", false));
    CryptoPrefs::SetBool("k", true);
    EXPECT_TRUE(CryptoPrefs::GetBool("k", false));
    EXPECT_EQ(CryptoPrefs::GetString("nothing", "fallback"), "fallback");
    EXPECT_FALSE(CryptoPrefs::HasKey("nothing"));
    CryptoPrefs::DeleteKey("k");
    EXPECT_FALSE(CryptoPrefs::HasKey("k"));
}

// A value that is present and decrypts but is no number gives zero or false, not the default: the
// 5 and the true passed here are ignored. The default is for missing or damaged values.
TEST_F(CryptoPrefsTest, TextsThatAreNotNumbersReadAsZero) {
    CryptoPrefs::SetString("n", "seven");
    EXPECT_EQ(CryptoPrefs::GetInt("n", 5), 0);
    EXPECT_FLOAT_EQ(CryptoPrefs::GetFloat("n", 5), 0.0f);
    EXPECT_FALSE(CryptoPrefs::GetBool("n", true));
    // Blanks around a number are ignored.
    CryptoPrefs::SetString("n", " 12 ");
    EXPECT_EQ(CryptoPrefs::GetInt("n", 5), 12);
}

TEST_F(CryptoPrefsTest, DamagedStoredValuesReadAsMissingInsteadOfFailing) {
    // CBC has no tag that would reveal a wrong key. Such a value is refused because the bytes that
    // come out are not valid text, the same check the third row below meets.
    std::string wrongKey = CryptoPrefs::Encrypt("\x80\x81 not text", std::string(32, 'x'), std::string(16, 'y'));
    const std::pair<const char*, std::string> damages[] = {
        {"not base64", "%%%"},
        {"not whole blocks", "AAEC"},
        {"invalid text after decryption", CryptoPrefs::Encrypt("\xff\xfe")},
        {"bytes of another key", wrongKey},
    };
    for (const auto& [what, stored] : damages) {
        // Written straight to the underlying store under the hashed name, past the encryption, so
        // the damaged text lies exactly where GetInt and GetString look.
        eng::PrefStore::setString(CryptoPrefs::GetHash("coins"), stored);
        EXPECT_EQ(CryptoPrefs::GetInt("coins", 9), 9) << what;
        EXPECT_EQ(CryptoPrefs::GetString("coins", "d"), "d") << what;
        EXPECT_FALSE(CryptoPrefs::Decrypt(stored)) << what;
    }
}

TEST_F(CryptoPrefsTest, NoThanksShowsAnInterstitialEveryThirdTime) {
    // Multiples of 3 show it, except 0: a player who has not yet declined must not get one.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, false}, {3, true},
                                          {4, false}, {5, false}, {6, true}};
    for (auto [count, expected] : cases) {
        PrefsMgr::SetCountNoThanks(count);
        EXPECT_EQ(PrefsMgr::IsNeedShowIv(), expected) << count;
    }
}

TEST_F(CryptoPrefsTest, NamedKeysUseTheirNamesAndDefaults) {
    EXPECT_EQ(PrefsMgr::LevelId_WhienOverMax(), 1);
    EXPECT_FALSE(PrefsMgr::IsInSurvival());
    PrefsMgr::SetIsInSurvival(true);
    EXPECT_TRUE(CryptoPrefs::GetBool("isInSurvivalMode", false));
    PrefsMgr::SetToday_DailyGift_Reveived_SkinId(4010);
    // Read back by its stored name, which is spelt "Received" while the setter says "Reveived".
    // The stored name is the one that must not change.
    EXPECT_EQ(CryptoPrefs::GetInt("Today_DailyGift_Received_SkinId", 0), 4010);
    PrefsMgr::SaveKey("enterMain");
    EXPECT_TRUE(PrefsMgr::IsHaveKey("enterMain"));
    EXPECT_FALSE(PrefsMgr::IsHaveKey("app"));
}

TEST_F(CryptoPrefsTest, TheInstallIdIsMadeOnceAndKept) {
    // The version is set before the first call because it becomes part of the id: "1.2.3_" is 6
    // characters, followed by 32 hexadecimal digits.
    DataMgr::SetAppVersion("1.2.3");
    std::string id = PrefsMgr::UUID();
    ASSERT_EQ(id.size(), 6 + 32u);
    EXPECT_EQ(id.substr(0, 6), "1.2.3_");
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 6), std::string::npos);
    CryptoPrefs::Save();
    Restart();
    EXPECT_EQ(PrefsMgr::UUID(), id);
}

TEST_F(CryptoPrefsTest, DaysAreCountedOncePerLocalDay) {
    data_test::PinClock(data_test::Ticks(2026, 2, 20, 9));
    // The year followed by the day of the year: 20 February is day 31 + 20 = 51.
    EXPECT_EQ(RetentionMgr::YearAndDate(), "202651");
    std::vector<int> reached;
    auto onDay = [&](int day) { reached.push_back(day); };
    // The first day is counted without calling back, and the second check on the same day changes
    // nothing. One day later the count becomes 2 and the callback runs once, so the list ends up
    // holding just 2.
    RetentionMgr::Check(onDay);
    RetentionMgr::Check(onDay);
    EXPECT_EQ(RetentionMgr::DayCount(), 1);
    data_test::AdvanceSeconds(86400);
    RetentionMgr::Check(onDay);
    RetentionMgr::Check(onDay);
    EXPECT_EQ(RetentionMgr::DayCount(), 2);
    EXPECT_EQ(reached, std::vector<int>{2});
    EXPECT_TRUE(RetentionMgr::TodayLogined());
}

}  // namespace
