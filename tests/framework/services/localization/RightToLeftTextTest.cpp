/*
 * Checks the conversion of text from logical order, as typed, to visual order, as drawn from left
 * to right. Reorder() shapes and reverses the right-to-left parts, and ApplyBiDi() does the same
 * after putting a U+200F mark in front of a text that begins with a right-to-left letter. Both
 * work without the composition tables; LoadTables() adds them from an asset, so that a letter and
 * its combining mark are joined before shaping. The asset tests point the engine's global content
 * root at a temporary directory and put it back afterwards.
 */
#include "framework/services/localization/RightToLeftText.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/runtime/Utf.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Localization::RightToLeftText;

// Inputs and expectations are spelled as code points, because right-to-left literals are hard to
// read in an editor, while the tested methods take and return UTF-8.
std::string Utf8(std::u32string_view text)
{
    return Engine::Utf::Utf32ToUtf8(text);
}

class RightToLeftTextTest : public testing::Test {
protected:
    // Holds the log in which the table tests look for load errors.
    Engine::TestEngine engine;
};

// Goldens of FriBidi 1.0.8 with Arabic shaping, each paragraph on its own.
struct BiDiCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::u32string logical;
    std::u32string visual;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class ApplyBiDiGolden : public RightToLeftTextTest, public testing::WithParamInterface<BiDiCase> {};

TEST_P(ApplyBiDiGolden, MatchesTheReference)
{
    // LoadTables() is not called: the reference results have to hold without the tables.
    RightToLeftText withoutTables;
    EXPECT_EQ(withoutTables.ApplyBiDi(Utf8(GetParam().logical)), Utf8(GetParam().visual));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyBiDiGolden,
    testing::Values(
        // The mark goes in front and ends up at the visual end of the right-to-left paragraph.
        BiDiCase{"Hebrew", U"\u05D0\u05D1", U"\u05D1\u05D0\u200F"},
        // seen, lam-alef ligature (its U+FEFF filler removed), meem: shaped and reversed.
        BiDiCase{"ArabicShapedWithLigature", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3\u200F"},
        BiDiCase{"LatinFirstReordersOnlyTheRun", U"ab \u05D0\u05D1 cd", U"ab \u05D1\u05D0 cd"},
        BiDiCase{"DigitFirstGetsNoMark", U"1 \u05D0\u05D1", U"\u05D1\u05D0 1"}, BiDiCase{"Empty", U"", U""},
        // Each line is its own paragraph: the order of the lines is kept.
        BiDiCase{"LineFeedKeepsLineOrder", U"\u05D0\u05D1\n\u05D2\u05D3", U"\u05D1\u05D0\u200F\n\u05D3\u05D2"},
        BiDiCase{"CarriageReturnLineFeedIsOneSeparator", U"\u05D0\u05D1\r\n\u05D2\u05D3",
                 U"\u05D1\u05D0\u200F\r\n\u05D3\u05D2"},
        BiDiCase{"ParagraphSeparator", U"\u05D0\u05D1\u2029\u05D2\u05D3", U"\u05D1\u05D0\u200F\u2029\u05D3\u05D2"},
        BiDiCase{"InformationSeparator", U"ab\u001C\u05D2\u05D3", U"ab\u001C\u05D3\u05D2"},
        BiDiCase{"NextLine", U"\u05D0\u05D1\u0085x", U"\u05D1\u05D0\u200F\u0085x"},
        BiDiCase{"LatinOnlyUnchanged", U"Trade now", U"Trade now"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RightToLeftTextTest, IllFormedBytesReadAsReplacementCharacters)
{
    RightToLeftText text;
    // A truncated Hebrew letter at the end, and a stray continuation byte at the front.
    EXPECT_EQ(text.ApplyBiDi("\x80 \xD7\x90\xD7\x91 \xD7"), Utf8(U"\uFFFD \u05D1\u05D0 \uFFFD"));
    // 0xD7 opens a two-byte sequence; with its second byte absent it counts as one replacement
    // character.
    EXPECT_EQ(text.Reorder("\xD7"), Utf8(U"\uFFFD"));
}

TEST_F(RightToLeftTextTest, TheLanguageOfTheTextIsNotNeededForTheSameResult)
{
    // The component has no language input at all: two components give the same result for the same text.
    RightToLeftText first;
    RightToLeftText second;
    const std::string text = Utf8(U"\u0645\u0631\u062D\u0628\u0627 ok");
    EXPECT_EQ(first.ApplyBiDi(text), second.ApplyBiDi(text));
}

TEST_F(RightToLeftTextTest, TheShippedTablesParseAndHoldTheAlefWithMaddaPair)
{
    RightToLeftText text;
    // The tables are dereferenced further down, so a failed load has to end the test here.
    ASSERT_TRUE(text.LoadTables()) << engine.Log().Dump();
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
    const auto& tables = *text.GetTables();
    // The two maps are inverse for this letter: U+0622 splits into U+0627 U+0653, and that pair
    // joins to U+0622 again. The ASSERTs come first because at() throws on an absent key.
    ASSERT_TRUE(tables.decompositions.contains(U'\u0622'));
    EXPECT_EQ(tables.decompositions.at(U'\u0622'), U"\u0627\u0653");
    ASSERT_TRUE(tables.compositions.contains({U'\u0627', U'\u0653'}));
    EXPECT_EQ(tables.compositions.at({U'\u0627', U'\u0653'}), U'\u0622');
    // Only the right-to-left blocks, and no excluded composition (the Hebrew presentation forms).
    EXPECT_FALSE(tables.decompositions.contains(U'\u00E9'));
    // One direction only: U+FB2E is taken apart, but its pair is not joined back.
    EXPECT_TRUE(tables.decompositions.contains(U'\uFB2E'));
    EXPECT_FALSE(tables.compositions.contains({U'\u05D0', U'\u05B7'}));
}

TEST_F(RightToLeftTextTest, CombiningSequencesAreComposedBeforeShapingOnlyWithTheTables)
{
    RightToLeftText withTables;
    ASSERT_TRUE(withTables.LoadTables());
    RightToLeftText withoutTables;
    const std::string alefAndMadda = Utf8(U"\u0627\u0653");
    // With tables the pair first becomes U+0622, whose isolated form is U+FE81. Without them the
    // alef is shaped alone to U+FE8D and the madda stays behind it as a separate character.
    EXPECT_EQ(withTables.Reorder(alefAndMadda), Utf8(U"\uFE81"));
    EXPECT_EQ(withoutTables.Reorder(alefAndMadda), Utf8(U"\uFE8D\u0653"));
    EXPECT_EQ(withTables.ApplyBiDi(alefAndMadda), Utf8(U"\uFE81\u200F"));
    // The precomposed letter and its decomposed form come out alike.
    EXPECT_EQ(withTables.Reorder(Utf8(U"\u0644\u0622")), withTables.Reorder(Utf8(U"\u0644\u0627\u0653")));
}

class TablesAssetTest : public RightToLeftTextTest {
protected:
    // The content root is global to the process, so the destructor must restore it or later tests
    // would look for their assets in a deleted directory.
    TablesAssetTest() { Engine::Resources::SetContentRoot(content.Path()); }
    ~TablesAssetTest() override { Engine::Resources::SetContentRoot(previousRoot); }

    void WriteAsset(const std::string& text)
    {
        std::filesystem::create_directories(content.Path() / "Localization");
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a test loads it.
        std::ofstream(content.Path() / "Localization" / "rtl_tables.json", std::ios::binary) << text;
    }

    // Initialised before the constructor body runs, and so still reads the root that was set
    // before the redirect.
    std::filesystem::path previousRoot = Engine::Resources::ContentRoot();
    Engine::TempDir content;
};

TEST_F(TablesAssetTest, AMissingAssetIsAnErrorAndReorderingGoesOnWithoutTables)
{
    // Nothing was written to the temporary root, so the lookup fails. The result below is the same
    // as for a component that never tried to load.
    RightToLeftText text;
    EXPECT_FALSE(text.LoadTables());
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"Right-to-left tables asset not found at \"Localization/rtl_tables\"."});
    EXPECT_EQ(text.GetTables(), nullptr);
    EXPECT_EQ(text.ApplyBiDi(Utf8(U"\u0627\u0653")), Utf8(U"\uFE8D\u0653\u200F"));
}

struct BadAssetCase {
    const char* name;
    const char* json;
};

class BadTablesAsset : public TablesAssetTest, public testing::WithParamInterface<BadAssetCase> {};

TEST_P(BadTablesAsset, IsAnErrorWithTheReasonAndLeavesNoTables)
{
    // Must come before LoadTables(), which reads the file.
    WriteAsset(GetParam().json);
    RightToLeftText text;
    EXPECT_FALSE(text.LoadTables());
    const auto errors = engine.Log().Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << engine.Log().Dump();
    EXPECT_TRUE(errors[0].starts_with("Right-to-left table data could not be read.\n")) << errors[0];
    // Longer than the fixed first line means that a reason follows it; the reason's wording is not
    // pinned.
    EXPECT_GT(errors[0].size(), std::string("Right-to-left table data could not be read.\n").size());
    EXPECT_EQ(text.GetTables(), nullptr);
}

// The cases go from syntax to content: cut-off JSON, an absent "compositions" map, a key that is
// not hexadecimal, D800 as a surrogate and thus no character, and a composition key of three code
// points where a pair is required.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTablesAsset,
    testing::Values(BadAssetCase{"Malformed", "{\"decompositions\": {"},
                    BadAssetCase{"MissingMap", "{\"decompositions\": {\"0622\": \"0627 0653\"}}"},
                    BadAssetCase{"NotHex", "{\"decompositions\": {\"06ZZ\": \"0627\"}, \"compositions\": {}}"},
                    BadAssetCase{"Surrogate", "{\"decompositions\": {\"D800\": \"0627\"}, \"compositions\": {}}"},
                    BadAssetCase{"PairOfThree",
                                 "{\"decompositions\": {}, \"compositions\": {\"0627 0653 0653\": \"0622\"}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesAssetTest, LoopingDecompositionsInAnAssetStayBounded)
{
    // The letter decomposes into two of itself, so repeated expansion would go on for ever without
    // a limit. Four rounds give 2, 4, 8 and 16 letters. They are counted after decoding, since
    // each takes two bytes in UTF-8.
    WriteAsset("{\"decompositions\": {\"05D0\": \"05D0 05D0\"}, \"compositions\": {}}");
    RightToLeftText text;
    ASSERT_TRUE(text.LoadTables());
    EXPECT_EQ(Engine::Utf::Utf8ToUtf32(text.Reorder(Utf8(U"\u05D0"))).size(), 16u);  // 2^4, then it stops
}

}  // namespace
