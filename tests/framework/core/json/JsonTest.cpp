/*
 * Checks three layers of the JSON code: escaping and quoting of plain text, the path from JSON
 * text to a property tree and back, and the mapping of a registered object to text and back. Two
 * tables drive parameterized tests, and single tests cover inputs or layouts that don't fit the
 * tables. The text and tree tests need no registered types, while the object test first fills the
 * type registry through JsonTests::RegisterTestTypes.
 */
#include "framework/core/json/Json.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/framework/core/json/JsonTestTypes.h"

namespace {

using Halvern::Serialization::Json::Json;

// The name becomes the suffix of the test's name, so it must be unique in the table and hold
// letters, digits or underscores.
struct EscapeCase {
    const char* name;
    // Holds UTF-8 bytes up to the first zero byte, so U+0000 can't be a row here. A hex escape
    // also takes in hex digits that follow it, which is why the ill-formed row splits its literal:
    // "\xFFb" in one piece would not be FF and then b.
    const char* text;
    const char* escaped;
};

class JsonEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscapeTest, EscapesByCodePoint)
{
    EXPECT_EQ(Json::Escape(GetParam().text), GetParam().escaped);
}

// Rows sit on both sides of each range of the escape table.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonEscapeTest,
    testing::Values(EscapeCase{"Empty", "", ""}, EscapeCase{"Plain", "a/b c~", "a/b c~"},
                    EscapeCase{"QuoteAndBackslash", "\"\\", "\\\"\\\\"},
                    EscapeCase{"ShortEscapes", "\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
                    EscapeCase{"VerticalTab", "\x0B", "\\u000b"}, EscapeCase{"UnitSeparator", "\x1F", "\\u001f"},
                    EscapeCase{"Delete", "\x7F", "\\u007f"}, EscapeCase{"C1Low", "\xC2\x80", "\\u0080"},
                    EscapeCase{"C1High", "\xC2\x9F", "\\u009f"}, EscapeCase{"NoBreakSpace", "\xC2\xA0", "\xC2\xA0"},
                    EscapeCase{"SoftHyphen", "\xC2\xAD", "\\u00ad"},
                    EscapeCase{"ArabicNumberSign", "\xD8\x80", "\\u0600"},
                    EscapeCase{"ArabicEnd", "\xD8\x84", "\\u0604"}, EscapeCase{"AfterArabic", "\xD8\x85", "\xD8\x85"},
                    EscapeCase{"SyriacAbbreviation", "\xDC\x8F", "\\u070f"},
                    EscapeCase{"KhmerVowels", "\xE1\x9E\xB4\xE1\x9E\xB5\xE1\x9E\xB6", "\\u17b4\\u17b5\xE1\x9E\xB6"},
                    EscapeCase{"ZeroWidthJoiners", "\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8F\xE2\x80\x90",
                               "\xE2\x80\x8B\\u200c\\u200f\xE2\x80\x90"},
                    EscapeCase{"LineSeparators", "\xE2\x80\xA7\xE2\x80\xA8\xE2\x80\xAF\xE2\x80\xB0",
                               "\xE2\x80\xA7\\u2028\\u202f\xE2\x80\xB0"},
                    EscapeCase{"WordJoiners", "\xE2\x81\x9F\xE2\x81\xA0\xE2\x81\xAF\xE2\x81\xB0",
                               "\xE2\x81\x9F\\u2060\\u206f\xE2\x81\xB0"},
                    EscapeCase{"ByteOrderMark", "\xEF\xBB\xBF", "\\ufeff"},
                    EscapeCase{"Specials", "\xEF\xBF\xAF\xEF\xBF\xB0\xEF\xBF\xBF", "\xEF\xBF\xAF\\ufff0\\uffff"},
                    EscapeCase{"Supplementary", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    EscapeCase{"IllFormedUtf8",
                               "a\xFF"
                               "b",
                               "a\\ufffdb"}),
    [](const auto& info) { return std::string(info.param.name); });

// The explicit length 4 is needed because the text starts with a zero byte; built from the bare
// literal, the string would be empty.
TEST(JsonTest, AllControlCharactersOtherThanTheShortOnesUseTheUnicodeForm)
{
    EXPECT_EQ(Json::Escape(std::string("\x00\x01\x0B\x1F", 4)), "\\u0000\\u0001\\u000b\\u001f");
}

// Quotes and line breaks inside pass through raw, so a caller that wants a valid JSON string must
// escape the text before quoting it.
TEST(JsonTest, EnquoteLeavesTheInsideUnchanged)
{
    EXPECT_EQ(Json::Enquote("a\"b\n"), "\"a\"b\n\"");
    EXPECT_EQ(Json::Enquote(""), "\"\"");
}

struct RoundTripCase {
    const char* name;
    const char* text;
};

class JsonRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// The first comparison is byte for byte, so a row must already be in the compact form the writer
// gives, without white space between tokens. The second pass goes through pretty text and shows
// that added breaks and tabs don't end up in the tree.
TEST_P(JsonRoundTripTest, TextToTreeToTextIsUnchanged)
{
    const std::string text = GetParam().text;
    auto tree = Json::GetPropertyTreeFromJson(text);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), text);
    auto again = Json::GetPropertyTreeFromJson(Json::GetJsonFromPropertyTree(*tree, true));  // pretty reads back
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*again), text);
}

// The number row needs the tree to keep spellings, since -2E+10 must not become another form and
// the 30-digit integer fits no 64-bit type. The configuration row has both "true" and true, so
// strings and booleans must stay apart.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonRoundTripTest,
    testing::Values(
        RoundTripCase{
            "Configuration",
            R"({"diagnostics":{"throwExceptions":"true"},"servicesFacade":{"initializeCoreAutomatically":true,)"
            R"("waitForRemoteConfig":false,"ignoredInitializationFailureTypes":[],"servicesConfig":)"
            R"({"assetsServiceType":"Halvern.Assets.AssetsService, halvern_core"}}})"},
        RoundTripCase{"Numbers", R"([0,-0,1.5,-2E+10,3e-7,123456789012345678901234567890])"},
        RoundTripCase{"EscapedText", R"({"k\\ey":"tab\t quote\" slash/ \u2028 \u0000 é 😀"})"},
        RoundTripCase{"ArraysOfObjects", R"([{"a":[{"b":[]}]},{},{"c":{"d":null}}])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonTest, PrettyTreeTextIsLaidOut)
{
    auto tree = Json::GetPropertyTreeFromJson(R"({"a":[1],"b":"x"})");
    // The string b comes out before the array a although the input has them the other way round,
    // so tree text need not keep the input's order. The round-trip documents have no plain member
    // after a nested one and so don't meet this.
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree, true), "{\n\t\"b\": \"x\",\n\t\"a\": [\n\t\t1\n\t]\n}");
}

TEST(JsonTest, AnObjectWrittenPrettyOrAsATreeReadsBack)
{
    JsonTests::RegisterTestTypes();
    JsonTests::Sample sample;
    sample.a = 3;
    sample.b = "t";

    const auto tree = Json::SerializeToPropertyTree(sample);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), R"({"a":3,"b":"t"})");  // the number keeps its kind
    const std::string pretty = Json::SerializeToString(sample, true);
    EXPECT_EQ(pretty, "{\n\t\"a\": 3,\n\t\"b\": \"t\"\n}");
    const auto back = Json::DeserializeFromString<JsonTests::Sample>(pretty);
    // An assertion that ends the test here, because the next lines dereference the pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->a, 3);
    EXPECT_EQ(back->b, "t");
}

}  // namespace
