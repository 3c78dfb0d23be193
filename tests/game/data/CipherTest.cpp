/*
 * Checks the Base64 codec, the text cipher whose output is carried in Base64, and the loading of
 * the keys. Decode and Decrypt answer bad input with an empty result, while malformed key settings
 * throw an error that names their source. The damage tests take a good cipher text apart through
 * Base64, change it and encode it again, so that the cipher itself has to notice.
 */
#include <gtest/gtest.h>

#include "game/data/AesStringCipher.h"
#include "game/data/Base64.h"
#include "game/data/CipherKeys.h"
#include "tests/game/data/DataTestSupport.h"

namespace {

using data_test::DataTest;

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // One, two and three bytes in the last group give two, one and no padding signs. The last row
    // needs its explicit length of 3 because it contains a zero byte, and it covers the slash of
    // the standard alphabet.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), coded) << coded;
        EXPECT_EQ(Base64::Decode(coded), plain) << coded;
    }
    // Blanks and line ends are skipped wherever they stand, so wrapped text decodes too.
    EXPECT_EQ(Base64::Decode(" Zm9v\nYmFy\r\n"), "foobar");
}

TEST(Base64Test, RejectsWhatIsNotBase64) {
    // Padding is required and must be exact: "Zm9" lacks it, "Zm9v=" has too much, and nothing may
    // follow it, not even another complete group as in "Zg==Zg==".
    for (const char* bad : {"Zm9", "Zg=", "Z===", "Zm9v=", "=Zm9", "Zm=9", "Zm9v!", "Zg==Zg==", "Z"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

class AesStringCipherTest : public DataTest {};

TEST_F(AesStringCipherTest, RoundTripsAnyTextWithAFreshNonceEachTime) {
    for (std::string plain : {std::string(), std::string("a"), std::string("漢字 and émoji 🐱"),
                              std::string(100000, 'x'), std::string("\0\x01\xff", 3)}) {
        std::string a = AesStringCipher::Encrypt(plain);
        std::string b = AesStringCipher::Encrypt(plain);
        // The nonce travels inside the text, which is why Decrypt can read both results although
        // they differ.
        EXPECT_NE(a, b) << "the same text must not give the same cipher text";
        EXPECT_EQ(AesStringCipher::Decrypt(a), plain);
        EXPECT_EQ(AesStringCipher::Decrypt(b), plain);
    }
}

TEST_F(AesStringCipherTest, FramingIsVersionNonceBodyTag) {
    auto raw = Base64::Decode(AesStringCipher::Encrypt("hello"));
    ASSERT_TRUE(raw);
    // One version byte, a 12-byte nonce, the body and a 16-byte tag. The body is as long as the
    // plain text, here 5 bytes, so nothing is padded and the total is 34.
    EXPECT_EQ(raw->size(), 1 + 12 + 5 + 16u);
    EXPECT_EQ(uint8_t((*raw)[0]), AesStringCipher::Version);
}

TEST_F(AesStringCipherTest, RejectsDamagedEditedTruncatedOrForeignTexts) {
    const std::string good = AesStringCipher::Encrypt("<GameData>stage 7</GameData>");
    auto raw = *Base64::Decode(good);
    // Works on a copy of the decoded bytes, so one case does not spoil the next. The result is
    // valid Base64 again, so the refusal cannot come from the decoder.
    auto withByteFlipped = [&](size_t at) {
        std::string r = raw;
        r[at] = char(r[at] ^ 0x01);
        return Base64::Encode(r);
    };
    std::string otherKey(32, 'k');
    // The shortest possible text has 1 + 12 + 16 = 29 bytes, so the 20-byte row cannot hold a
    // nonce and a whole tag. An empty string is refused too, although an empty plain text encrypts
    // to something that can be read back.
    const std::pair<const char*, std::string> cases[] = {
        {"version byte", withByteFlipped(0)},
        {"nonce", withByteFlipped(5)},
        {"body", withByteFlipped(1 + 12 + 3)},
        {"tag", withByteFlipped(raw.size() - 1)},
        {"truncated", Base64::Encode(raw.substr(0, raw.size() - 1))},
        {"only a header", Base64::Encode(raw.substr(0, 20))},
        {"empty", ""},
        {"not base64", "this is not base64!"},
        {"plain xml", "<GameData/>"},
        {"another key", AesStringCipher::Encrypt("<GameData/>", otherKey)},
    };
    for (const auto& [what, text] : cases) {
        EXPECT_FALSE(AesStringCipher::Decrypt(text)) << what;
    }
    // The untouched text still reads, so the refusals above are due to the changes made.
    EXPECT_TRUE(AesStringCipher::Decrypt(good));
}

TEST(CipherKeysTest, TheShippedSettingsLoad) {
    CipherKeys::ResetForTests();
    const auto& k = CipherKeys::Get();
    // AES-256 takes a key of 32 bytes, and CBC an initial vector of one 16-byte block.
    EXPECT_EQ(k.prefsKey.size(), 32u);
    EXPECT_EQ(k.prefsIv.size(), 16u);
    EXPECT_EQ(k.textKey.size(), 32u);
}

TEST(CipherKeysTest, MalformedSettingsAreRejectedWithTheFileNamed) {
    // Two valid settings without the braces, so that a row can add a missing or short textKey, and
    // the last check a proper one.
    const char* good = R"("sKEY": "0123456789abcdef0123456789abcdef", "sIV": "AAECAwQFBgcICQoLDA0ODw==")";
    const std::string cases[] = {
        "not json",
        "[]",
        std::string("{") + good + "}",                            // no textKey
        std::string("{") + good + R"(, "textKey": "AAECAw=="})",  // short textKey
        R"({"sKEY": "short", "sIV": "AAECAwQFBgcICQoLDA0ODw==", "textKey": "yt4froK+42K4Ilz84Hu1PFgQ5m7dgokJ3eeNENbKncM="})",
        R"({"sKEY": "0123456789abcdef0123456789abcdef", "sIV": "AAECAwQF", "textKey": "yt4froK+42K4Ilz84Hu1PFgQ5m7dgokJ3eeNENbKncM="})",
    };
    for (const auto& text : cases) {
        // The failure is reached only if Parse returns. An exception of another type would pass
        // this catch and fail the test, so whatever goes wrong in parsing must surface as a
        // runtime_error with the source name in its text.
        try {
            CipherKeys::Parse(text, "Keys/Test");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Keys/Test"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(CipherKeys::Parse(
        std::string("{") + good + R"(, "textKey": "yt4froK+42K4Ilz84Hu1PFgQ5m7dgokJ3eeNENbKncM="})", "x"));
}

}  // namespace
