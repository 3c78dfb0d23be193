/*
 * Checks the conversion between a GameData record and XML in the layout of .NET data contracts.
 * DataToXML writes members as numbered elements in one namespace and array items in another;
 * XMLToData finds them by name and namespace and returns an empty result if anything it needs is
 * malformed. The tests fix the written text exactly, then read back written records, then try
 * hand-made XML that is unusual but valid, and last XML that must be refused.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/data/DataContractXml.h"
#include "game/data/GameData.h"

namespace {

// The arrays cover the three states that must stay apart in XML: filled, empty and absent. The
// version text contains the characters that XML has to escape.
GameData SampleRecord() {
    GameData d;
    d.beginPlayTime = 5248800000000000000;
    d.lastPlayedVersion = "1.0.1 <&>";
    d.stage = 7;
    d.coin = 120;
    d.catId = 1002;
    d.isRandomCat = true;
    d.activityBeginTime = 1;
    d.avatarIdArray = std::vector<int32_t>{4009, 1002};
    d.newAvatarIdArray = std::vector<int32_t>{};
    d.lastAdRewardTimeArray = std::nullopt;
    return d;
}

TEST(DataContractXmlTest, WritesTheMembersInOrdinalOrderWithDataContractNamespaces) {
    std::string xml = DataContractXml::DataToXML(SampleRecord());
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the root element and both namespaces.
    EXPECT_EQ(xml.rfind(R"(<GameData xmlns:i="http://www.w3.org/2001/XMLSchema-instance" )"
                        R"(xmlns="http://schemas.datacontract.org/2004/07/">)",
                        0),
              0u)
        << xml;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::string> names;
    for (auto c : doc.document_element().children()) names.push_back(c.name());
    // Ordinal order compares names character by character, so Data10 to Data19 come before Data2.
    // The numbers have gaps, with no 23 and none from 26 to 28.
    const std::vector<std::string> expected = {"Data0",  "Data1",  "Data10", "Data11", "Data12", "Data13", "Data14",
                                               "Data15", "Data16", "Data17", "Data18", "Data19", "Data2",  "Data20",
                                               "Data21", "Data22", "Data24", "Data25", "Data29", "Data3",  "Data4",
                                               "Data5",  "Data6",  "Data7",  "Data8",  "Data9"};
    EXPECT_EQ(names, expected);
    EXPECT_NE(xml.find("<Data0>5248800000000000000</Data0><Data1>1.0.1 &lt;&amp;&gt;</Data1>"), std::string::npos)
        << xml;
    // An empty array is an element without items that still declares the array namespace. An
    // absent one is marked nil instead, as Data18 shows below, so a reader can tell the two apart.
    EXPECT_NE(xml.find(R"(<Data10 xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays"/>)"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Data13>true</Data13>"), std::string::npos);
    EXPECT_NE(xml.find(R"(<Data18 i:nil="true"/>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<Data8 xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays">)"
                       "<a:int>4009</a:int><a:int>1002</a:int></Data8>"),
              std::string::npos)
        << xml;
    // The text has no XML declaration and is all on one line; no member of the sample contains a
    // line feed.
    EXPECT_EQ(xml.find("<?xml"), std::string::npos);
    EXPECT_EQ(xml.find('\n'), std::string::npos);
}

TEST(DataContractXmlTest, ReadsBackWhatItWrites) {
    GameData d = SampleRecord();
    // Limits of the types: INT64_MIN has no positive counterpart, so a parser that read the digits
    // first and negated them afterwards would overflow.
    d.lastAdRewardTimeArray = std::vector<int64_t>{0, -1, 5248800000000000000, INT64_MIN};
    d.highScore = INT32_MAX;
    d.activitLevelCount = INT32_MIN;
    // Text must come back untrimmed. Blanks alone are the delicate case, because pugixml by
    // default drops text that consists of nothing else.
    for (const char* text : {" 1.0\r\n\t\"quoted\" 'single' <&> 漢字 ", "  ", ""}) {
        d.lastPlayedVersion = text;
        auto back = DataContractXml::XMLToData(DataContractXml::DataToXML(d));
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, d) << text;
    }
}

TEST(DataContractXmlTest, LineEndsAreExchangedAsStandardReadersDo) {
    const std::string ns = R"( xmlns="http://schemas.datacontract.org/2004/07/")";
    GameData d;
    d.lastPlayedVersion = "a\rb\r\nc\nd";
    std::string xml = DataContractXml::DataToXML(d);
    // XML readers turn a raw carriage return, alone or before a line feed, into one line feed.
    // Writing it as a character reference is what lets it survive; line feeds need no such care
    // and stay raw.
    EXPECT_NE(xml.find("<Data1>a&#xD;b&#xD;\nc\nd</Data1>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find('\r'), std::string::npos) << "no raw carriage return";
    // Pairs of stored text and the value it must give. In "a\r\r\nb" the first carriage return
    // stands alone and becomes one line feed, and the pair after it another, which makes two.
    // References are resolved after this step, so "a&#xD;\nb" keeps both characters.
    struct Case {
        const char* stored;
        const char* reads;
    } cases[] = {
        {"a\r\nb", "a\nb"},                               // raw CR LF: one line feed
        {"a\rb", "a\nb"},                                 // raw CR alone: a line feed
        {"a\r\r\nb", "a\n\nb"},     {"a&#xD;b", "a\rb"},  // the reference keeps the carriage return
        {"a&#13;&#10;b", "a\r\nb"}, {"a&#xD;\nb", "a\r\nb"}, {"  \t ", "  \t "},  // blanks stay
    };
    for (const auto& c : cases) {
        auto back = DataContractXml::XMLToData("<GameData" + ns + "><Data1>" + c.stored + "</Data1></GameData>");
        ASSERT_TRUE(back) << c.stored;
        EXPECT_EQ(back->lastPlayedVersion, c.reads) << c.stored;
    }
}

TEST(DataContractXmlTest, ReadsMembersByNameWhateverThePrefixesOrOrder) {
    // The prefixes x and d2p1 differ from the i and a that the writer uses, since only the
    // namespace behind a prefix counts. Also accepted are blanks around a number, a plus sign, 1
    // for true, CDATA as text, comments between items and unknown elements.
    const char* xml =
        R"(<GameData xmlns="http://schemas.datacontract.org/2004/07/" xmlns:x="http://www.w3.org/2001/XMLSchema-instance">)"
        "<Data5> 12 </Data5><Data7>+3</Data7>"
        R"(<Data8 xmlns:d2p1="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><d2p1:int>1</d2p1:int>)"
        "<!-- a comment --><d2p1:int>2</d2p1:int></Data8>"
        R"(<Data10 x:nil="true"/><Data1><![CDATA[2.0]]></Data1><Data11>1</Data11><Unknown>whatever</Unknown>)"
        "<Data5>99</Data5></GameData>";
    auto d = DataContractXml::XMLToData(xml);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->stage, 12) << "the first element of a name wins";
    EXPECT_EQ(d->coin, 3);
    EXPECT_EQ(d->avatarIdArray, (std::vector<int32_t>{1, 2}));
    // Marked nil, so the array is absent and not empty. Data18, which does not occur in the text
    // at all, gives the same result below.
    EXPECT_FALSE(d->newAvatarIdArray);
    EXPECT_EQ(d->lastPlayedVersion, "2.0");
    EXPECT_TRUE(d->isRandomAvatar);
    // Missing members are zero, not the defaults of a new record.
    EXPECT_EQ(d->catHeadgearId, 0);
    // A new record starts with 1 here, so the 0 shows that reading does not begin from those
    // defaults.
    EXPECT_EQ(d->activityBeginTime, 0);
    EXPECT_FALSE(d->lastAdRewardTimeArray);
}

TEST(DataContractXmlTest, RejectsMalformedRecords) {
    const std::string ns =
        R"( xmlns="http://schemas.datacontract.org/2004/07/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance")";
    const std::string arrays = R"( xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays")";
    // One bad member is enough to refuse the whole record; no partly filled one is returned.
    // 2147483648 is one more than a 32-bit int can hold, and nil is allowed for arrays but not for
    // numbers. Array items must have both the right name and the array namespace.
    const std::pair<const char*, std::string> cases[] = {
        {"not xml", "stage=7"},
        {"truncated", "<GameData" + ns + "><Data5>7</Data5>"},
        {"another root", "<Player" + ns + "/>"},
        {"root without the namespace", "<GameData><Data5>7</Data5></GameData>"},
        {"int that is text", "<GameData" + ns + "><Data5>seven</Data5></GameData>"},
        {"int beyond 32 bits", "<GameData" + ns + "><Data5>2147483648</Data5></GameData>"},
        {"empty int", "<GameData" + ns + "><Data7/></GameData>"},
        {"decimal int", "<GameData" + ns + "><Data7>1.5</Data7></GameData>"},
        {"bool that is text", "<GameData" + ns + "><Data11>yes</Data11></GameData>"},
        {"nil int", "<GameData" + ns + R"(><Data5 i:nil="true"/></GameData>)"},
        {"element inside a value", "<GameData" + ns + "><Data5><b>7</b></Data5></GameData>"},
        {"array item of another name",
         "<GameData" + ns + "><Data8" + arrays + "><a:long>1</a:long></Data8></GameData>"},
        {"array item outside its namespace", "<GameData" + ns + "><Data8><int>1</int></Data8></GameData>"},
        {"array item that is text", "<GameData" + ns + "><Data18" + arrays + "><a:long>x</a:long></Data18></GameData>"},
    };
    for (const auto& [what, xml] : cases) {
        EXPECT_FALSE(DataContractXml::XMLToData(xml)) << what;
    }
    // Leaving a member out is allowed, unlike the empty Data7 element above, which is present but
    // holds no number.
    EXPECT_TRUE(DataContractXml::XMLToData("<GameData" + ns + "/>")) << "an empty record reads";
}

}  // namespace
