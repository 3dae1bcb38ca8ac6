/*
 * Checks that property list XML becomes a dictionary whose values can be read as text, and that a
 * document of the wrong shape gives no dictionary at all instead of a partial one. The
 * parameterised rows feed small inline documents to `PropertyList::ParseDictionary`, which answers
 * with an empty optional when it refuses. Accepted values then go through `PropertyList::ToText`.
 * The plain tests after them cover repeated keys and whole fixture files.
 */
#include "monetization/publisher_sdk/PropertyList.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace {

using Lx::PropertyList;
using Lx::PropertyListDictionary;

// Wraps the body in the XML declaration, the plist element and the root dictionary, so that a row
// differs only in its entries. Rows about the wrapping itself spell out their whole document
// instead.
std::string Document(const std::string& dictionaryBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + dictionaryBody +
           "</dict>\n</plist>\n";
}

// The text each value of one key reads as.
struct TextCase {
    const char* name;
    // Pasted into the document as it stands, so it must be a complete element with its special
    // characters already escaped.
    std::string value;  // the value element
    std::string text;
};

class PropertyListTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PropertyListTextTest, ReadsTheValueAsText)
{
    const std::optional<PropertyListDictionary> dictionary =
        PropertyList::ParseDictionary(Document("<key>setting</key>" + GetParam().value));
    // These two must stop the test on failure: the lines below them dereference the optional and
    // look the key up.
    ASSERT_TRUE(dictionary.has_value());
    ASSERT_EQ(dictionary->count("setting"), 1u);
    EXPECT_EQ(PropertyList::ToText(dictionary->at("setting")), GetParam().text);
}

// Strings keep their case and have their entities decoded, while the boolean elements read as
// "True" and "False", so `<string>TRUE</string>` and `<true/>` give different texts. A real gets
// no extra digits: 0.1 has no exact binary form, yet must come back as "0.1", and 6 stays "6".
// Dates, data, arrays and dictionaries are accepted but read as empty text, so an empty text does
// not mean that the key is absent.
INSTANTIATE_TEST_SUITE_P(
    Values, PropertyListTextTest,
    testing::Values(TextCase{"String", "<string>TRUE</string>", "TRUE"},
                    TextCase{"StringWithEntities", "<string>a &amp; b &lt;c&gt;</string>", "a & b <c>"},
                    TextCase{"EmptyString", "<string></string>", ""}, TextCase{"EmptyElement", "<string/>", ""},
                    TextCase{"Integer", "<integer>42</integer>", "42"},
                    TextCase{"NegativeInteger", "<integer>-7</integer>", "-7"},
                    TextCase{"Real", "<real>2.5</real>", "2.5"},
                    TextCase{"RealNeedingRoundTrip", "<real>0.1</real>", "0.1"},
                    TextCase{"WholeReal", "<real>6</real>", "6"}, TextCase{"True", "<true/>", "True"},
                    TextCase{"False", "<false/>", "False"}, TextCase{"Date", "<date>2024-01-02T03:04:05Z</date>", ""},
                    TextCase{"Data", "<data>AAEC</data>", ""},
                    TextCase{"Array", "<array><string>x</string><integer>1</integer></array>", ""},
                    TextCase{"NestedDictionary", "<dict><key>inner</key><string>x</string></dict>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Documents that give no dictionary at all.
struct BrokenCase {
    const char* name;
    std::string document;
};

class PropertyListBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(PropertyListBrokenTest, GivesNone)
{
    EXPECT_FALSE(PropertyList::ParseDictionary(GetParam().document).has_value());
}

// The rows cover three rules. The root must be a plist holding exactly one dictionary; keys and
// values must alternate inside it; and an element's content must fit its type, so "six" is no
// integer and `<true>` may hold no text. One bad entry refuses the whole document. So does
// declaring entities, even though `&b;` would stand for only 30 characters here.
INSTANTIATE_TEST_SUITE_P(
    Documents, PropertyListBrokenTest,
    testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"NotXml", "appId=com.drosk.Gildmoor"},
                    BrokenCase{"Unclosed", "<plist><dict><key>a</key><string>b</string></dict>"},
                    BrokenCase{"ArrayRoot", "<plist><array><string>a</string></array></plist>"},
                    BrokenCase{"DictionaryWithoutPlist", "<dict><key>a</key><string>b</string></dict>"},
                    BrokenCase{"TwoRoots", "<plist><dict/><dict/></plist>"},
                    BrokenCase{"KeyWithoutValue", Document("<key>a</key>")},
                    BrokenCase{"TwoKeysInARow", Document("<key>a</key><key>b</key><string>c</string>")},
                    BrokenCase{"ValueWithoutKey", Document("<string>c</string>")},
                    BrokenCase{"MarkupInsideAString", Document("<key>a</key><string>b<i>c</i></string>")},
                    BrokenCase{"IntegerThatIsNoNumber", Document("<key>a</key><integer>six</integer>")},
                    BrokenCase{"TrueWithText", Document("<key>a</key><true>yes</true>")},
                    BrokenCase{
                        "EntityDeclarations",
                        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                        "<plist><dict><key>k</key><string>&b;</string></dict></plist>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyList, KeepsEveryKeyAndTheLastValueOfARepeatedOne)
{
    // Three pairs with two distinct keys: `a` is given as "1" and then "2", so the size is 2 and
    // the later value stands. The empty array under `b` still takes up an entry.
    const std::optional<PropertyListDictionary> dictionary = PropertyList::ParseDictionary(
        Document("<key>a</key><string>1</string><key>b</key><array/><key>a</key><string>2</string>"));
    ASSERT_TRUE(dictionary.has_value());
    ASSERT_EQ(dictionary->size(), 2u);
    EXPECT_EQ(PropertyList::ToText(dictionary->at("a")), "2");
    EXPECT_EQ(PropertyList::ToText(dictionary->at("b")), "");
}

TEST(PropertyList, ReadsTheBooleanTypedFixtureWholeAroundItsOddValues)
{
    const std::optional<PropertyListDictionary> dictionary =
        PropertyList::ParseDictionary(LxTests::Fixture("BooleanTyped.plist"));
    ASSERT_TRUE(dictionary.has_value());
    // The count covers entries without a text too: one that was dropped for its odd type would
    // show here, while its empty text alone could go unnoticed.
    EXPECT_EQ(dictionary->size(), 16u);
    EXPECT_EQ(PropertyList::ToText(dictionary->at("Lx_MidCore")), "True");
    EXPECT_EQ(PropertyList::ToText(dictionary->at("initialize_after_remote_config")), "False");
    // The number comes back as it would be written in a string setting, so a reader of settings
    // need not know which element type the file used.
    EXPECT_EQ(PropertyList::ToText(dictionary->at("deeplink_wait_time")), "2.5");
    EXPECT_EQ(PropertyList::ToText(dictionary->at("TovixRewardedInterval")), "3");
    EXPECT_EQ(PropertyList::ToText(dictionary->at("installDate")), "");
    EXPECT_EQ(PropertyList::ToText(dictionary->at("AppsFlyer_devKey")), "fixture-appsflyer-dev-key");
}

TEST(PropertyList, RefusesTheArrayRootAndTheBrokenFixtures)
{
    // Both files must give the same empty optional as the inline broken documents, so a caller has
    // a single kind of refusal to handle.
    EXPECT_FALSE(PropertyList::ParseDictionary(LxTests::Fixture("ArrayRoot.plist")).has_value());
    EXPECT_FALSE(PropertyList::ParseDictionary(LxTests::Fixture("Broken.plist")).has_value());
}

}  // namespace
