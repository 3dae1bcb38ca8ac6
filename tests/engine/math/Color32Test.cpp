/*
 * Checks the conversion between float colours and byte colours, and blending done on bytes. A
 * table feeds single channel values through the float-to-byte conversion, and a loop then proves
 * that going from bytes to floats and back loses nothing. Conversion rounds to nearest while Lerp
 * truncates, so the two give different bytes for the same 127.5.
 */
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Engine::Color;
using Engine::Color32;

struct ByteCase {
    const char* name;
    float channel;
    int byte;
};

class Color32RoundingTest : public testing::TestWithParam<ByteCase> {};

TEST_P(Color32RoundingTest, RoundsToNearestWithHalvesToEven)
{
    const float channel = GetParam().channel;
    // The value goes into red and alpha, so alpha is held to the same rounding and clamping as a
    // colour channel.
    const Color32 bytes = Color32::FromColor({channel, 0.0f, 0.0f, channel});
    EXPECT_EQ(bytes.r, GetParam().byte);
    EXPECT_EQ(bytes.a, GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Cases, Color32RoundingTest,
                         testing::Values(ByteCase{"Zero", 0.0f, 0}, ByteCase{"One", 1.0f, 255},
                                         ByteCase{"Half", 0.5f, 128},  // 127.5 goes to the even 128
                                         ByteCase{"TwoAndHalfDown", 2.5f / 255.0f, 2},
                                         ByteCase{"ThreeAndHalfUp", 3.5f / 255.0f, 4},
                                         ByteCase{"JustBelowHalfStep", 0.49f / 255.0f, 0},
                                         ByteCase{"JustAboveHalfStep", 0.51f / 255.0f, 1},
                                         ByteCase{"Negative", -0.3f, 0}, ByteCase{"Overbright", 1.7f, 255},
                                         ByteCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Color32Test, EveryByteSurvivesARoundTrip)
{
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs opposite to red, for example (10, 245, 10, 255), so a mix-up of the two
        // channels shows.
        const Color32 original(byte, static_cast<std::uint8_t>(255 - value), byte, 255);
        ASSERT_EQ(Color32::FromColor(original.ToColor()), original) << value;
    }
}

TEST(Color32Test, LerpTruncatesAndClamps)
{
    const Color32 black(0, 0, 0, 255);
    const Color32 white(255, 255, 255, 255);
    EXPECT_EQ(Color32::Lerp(black, white, 0.5f), Color32(127, 127, 127, 255));
    // Here 255 - 127.5 is again cut to 127. Truncating the change instead of the result would give
    // 255 - 127 = 128.
    EXPECT_EQ(Color32::Lerp(white, black, 0.5f), Color32(127, 127, 127, 255));
    EXPECT_EQ(Color32::Lerp(black, white, 3.0f), white);
    EXPECT_EQ(Color32::Lerp(black, white, -1.0f), black);
}

}  // namespace
