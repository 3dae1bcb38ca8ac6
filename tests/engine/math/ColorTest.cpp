/*
 * Checks float colours: conversion to and from HSV, reading and writing HTML colour strings,
 * blending and tinting. Tables hold the HSV pairs, the texts that must parse and the texts that
 * must be refused, each run by one test body. The remaining tests cover hue wrapping, values above
 * 1 and the round trip through a hex string. Comparisons go through Near, which checks alpha along
 * with the colour channels.
 */
#include "engine/math/Color.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::Color;
using Engine::MathExpect::ComponentsNear;
using Engine::MathExpect::Near;

// The distance between two neighbouring byte values as floats, so 128 * kStep is the channel
// written as hex 80.
constexpr float kStep = 1.0f / 255.0f;

struct HsvCase {
    const char* name;
    Color rgb;
    float h;
    float s;
    float v;
};

class ColorHsvTest : public testing::TestWithParam<HsvCase> {};

TEST_P(ColorHsvTest, ConvertsBothWays)
{
    const HsvCase& row = GetParam();
    EXPECT_TRUE(Near(Color::HSVToRGB(row.h, row.s, row.v), row.rgb, 1e-5f));
    // The expected values lie between 0 and 1, so an output that RGBToHSV failed to write would
    // stay at -1 and be noticed.
    float h = -1.0f;
    float s = -1.0f;
    float v = -1.0f;
    Color::RGBToHSV(row.rgb, h, s, v);
    EXPECT_TRUE(ComponentsNear({h, s, v}, {row.h, row.s, row.v}, 1e-5f));
}

// DarkOrange by hand: the largest channel is 0.5 and the smallest 0, so value is 0.5 and
// saturation 1, and the hue is 0.25 / 0.5 / 6 = 1/12. Gray and Black have no hue of their own and
// must report 0, not the result of dividing by a zero spread.
INSTANTIATE_TEST_SUITE_P(Cases, ColorHsvTest,
                         testing::Values(HsvCase{"Red", {1, 0, 0}, 0.0f, 1.0f, 1.0f},
                                         HsvCase{"Green", {0, 1, 0}, 1.0f / 3.0f, 1.0f, 1.0f},
                                         HsvCase{"Blue", {0, 0, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
                                         HsvCase{"Magenta", {1, 0, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
                                         // Red above blue: the hue sector wraps below 0 before it is shifted.
                                         HsvCase{"Rose", {1, 0, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
                                         HsvCase{"DarkOrange", {0.5f, 0.25f, 0}, 1.0f / 12.0f, 1.0f, 0.5f},
                                         HsvCase{"Pale", {0.8f, 0.8f, 1}, 2.0f / 3.0f, 0.2f, 1.0f},
                                         HsvCase{"Gray", {0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
                                         HsvCase{"Black", {0, 0, 0}, 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorTest, HsvHueWrapsAndHdrIsOptional)
{
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red));
    EXPECT_TRUE(Near(Color::HSVToRGB(1.25f, 1.0f, 1.0f), Color::HSVToRGB(0.25f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(Color::HSVToRGB(-0.25f, 1.0f, 1.0f), Color::HSVToRGB(0.75f, 1.0f, 1.0f)));
    // Value 2 with saturation 0.5 puts the largest channel at 2 and the others at 2 * (1 - 0.5) =
    // 1. Passing false cuts the 2 down to 1, which leaves white.
    EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 0.5f, 2.0f), {2.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), {1.0f, 1.0f, 1.0f}));
}

struct ParseCase {
    const char* name;
    const char* text;
    Color color;
};

class ColorParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ColorParseTest, ReadsHtmlColours)
{
    const std::optional<Color> parsed = Color::TryParseHtmlString(GetParam().text);
    // This has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_TRUE(Near(*parsed, GetParam().color, 1e-6f));
}

// The short forms repeat each digit, so F80 reads as FF8800 and its 8 becomes hex 88, not 80.
// Texts without alpha digits get alpha 1. Names carry their own values: the blue expected for
// DarkBlue is 160.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorParseTest,
    testing::Values(ParseCase{"SixDigits", "#FF8000", {1, 128 * kStep, 0, 1}},
                    ParseCase{"LowerCase", "#ff8000", {1, 128 * kStep, 0, 1}},
                    ParseCase{"EightDigits", "#11223344", {0x11 * kStep, 0x22 * kStep, 0x33 * kStep, 0x44 * kStep}},
                    ParseCase{"ThreeDigitsDouble", "#F80", {1, 0x88 * kStep, 0, 1}},
                    ParseCase{"FourDigitsDouble", "#F808", {1, 0x88 * kStep, 0, 0x88 * kStep}},
                    ParseCase{"Name", "red", {1, 0, 0, 1}},
                    ParseCase{"NameAnyCase", "DarkBlue", {0, 0, 160 * kStep, 1}},
                    ParseCase{"HtmlYellowIsPure", "yellow", {1, 1, 0, 1}},
                    ParseCase{"Orange", "orange", {1, 165 * kStep, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* text;
};

class ColorParseBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(ColorParseBadTest, RefusesWhatIsNotAColour)
{
    // The quotes in the message make an empty text or a stray space visible.
    EXPECT_FALSE(Color::TryParseHtmlString(GetParam().text).has_value()) << '"' << GetParam().text << '"';
}

// Digit counts other than 3, 4, 6 and 8 are refused, as is surrounding space. SignInHex matters
// because common number parsers accept a leading plus sign.
INSTANTIATE_TEST_SUITE_P(Cases, ColorParseBadTest,
                         testing::Values(BadCase{"TwoDigits", "#12"}, BadCase{"NotHex", "#GGGGGG"},
                                         BadCase{"Empty", ""}, BadCase{"UnknownName", "nope"}, BadCase{"HashOnly", "#"},
                                         BadCase{"FiveDigits", "#12345"}, BadCase{"SevenDigits", "#1234567"},
                                         BadCase{"NineDigits", "#FF0000FFF"}, BadCase{"NoHash", "FF0000"},
                                         BadCase{"LeadingSpace", " #FF0000"}, BadCase{"TrailingSpace", "red "},
                                         BadCase{"SignInHex", "#+F0000"}, BadCase{"NameWithHash", "#red"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorTest, HtmlStringsAreUpperCaseClampedBytes)
{
    // 0.5 * 255 is 127.5, which rounds to 128, hex 80. In the next line alpha 0.2 becomes 51, hex
    // 33.
    EXPECT_EQ(Color::ToHtmlStringRGB({1.0f, 0.5f, 0.0f, 0.2f}), "FF8000");
    EXPECT_EQ(Color::ToHtmlStringRGBA({1.0f, 0.5f, 0.0f, 0.2f}), "FF800033");
    EXPECT_EQ(Color::ToHtmlStringRGBA({2.0f, -1.0f, 0.8f, 1.0f}), "FF00CCFF");
    const Color color(0.1f, 0.2f, 0.3f, 0.4f);
    const std::optional<Color> back = Color::TryParseHtmlString("#" + Color::ToHtmlStringRGBA(color));
    ASSERT_TRUE(back.has_value());
    // Rounding to the nearest byte moves a channel by at most half a step. Red at 0.1 is 25.5
    // steps, so it uses up that whole allowance.
    EXPECT_TRUE(Near(*back, color, 0.5f * kStep));
}

TEST(ColorTest, LerpClampsAndTintMultipliesAlpha)
{
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 4.0f), Color::white));
    // Alpha is multiplied like the other channels: 1 * 0.5 = 0.5.
    EXPECT_TRUE(Near(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), {0.5f, 0.25f, 0.2f, 0.5f}));
}

}  // namespace
