/*
 * Checks which font names in a configuration row are accepted as naming the built-in font.
 */
#include "framework/services/localization/configuration/FontConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace {

using Halvern::Localization::Configuration::FontConfiguration;

struct RowCase {
    const char* fontName;
    bool matches;
};

class FontConfigurationMatchTest : public testing::TestWithParam<RowCase> {};

// The shipped row names the face the built-in font really draws with; its asset name works too.
TEST_P(FontConfigurationMatchTest, BuiltInFontAnswersToItsAssetAndFaceNamesOnly)
{
    const std::shared_ptr<Engine::Font> font = Engine::Font::Builtin(Engine::Font::kDefaultFontName);
    // The font is dereferenced below, so a null pointer must stop the test here.
    ASSERT_NE(font, nullptr);
    FontConfiguration row;
    row.fontName = GetParam().fontName;
    EXPECT_EQ(row.Matches(*font), GetParam().matches) << row.fontName;
}

// The comparison is exact: a different case or a dropped ".ttf" is enough to fail, and an empty
// name matches nothing here.
INSTANTIATE_TEST_SUITE_P(Rows, FontConfigurationMatchTest,
                         testing::Values(RowCase{"DejaVu Sans", true}, RowCase{"Arial.ttf", true},
                                         RowCase{"Arial", false}, RowCase{"dejavu sans", false}, RowCase{"", false}));

}  // namespace
