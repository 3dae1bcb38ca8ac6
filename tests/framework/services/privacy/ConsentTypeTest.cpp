/*
 * Checks that a consent type turns into the names of its set flags, joined by a comma and a space,
 * with special texts for none, all and unknown values.
 */
#include "framework/services/privacy/ConsentType.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Halvern::Privacy::ConsentType;
using Halvern::Privacy::ToString;

struct TextCase {
    int value;
    const char* text;
};

class ConsentTypeTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ConsentTypeTextTest, LogLinesAndKeysWriteTheNames)
{
    EXPECT_EQ(ToString(static_cast<ConsentType>(GetParam().value)), GetParam().text);
}

// 23 is 1 + 2 + 4 + 16, so four names are expected in bit order. 33 has a bit beyond 31, so the
// whole value is written as digits. Test names may not hold a minus sign, so the suffix adds one:
// -1 becomes "Value0".
INSTANTIATE_TEST_SUITE_P(Cases, ConsentTypeTextTest,
                         testing::Values(TextCase{0, "None"}, TextCase{31, "All"}, TextCase{8, "AdvertisingIdentifier"},
                                         TextCase{16, "Over16YearsOld"}, TextCase{3, "PrivacyPolicy, Analytics"},
                                         TextCase{24, "AdvertisingIdentifier, Over16YearsOld"},
                                         TextCase{23, "PrivacyPolicy, Analytics, Profiling, Over16YearsOld"},
                                         TextCase{33, "33"}, TextCase{-1, "-1"}),
                         [](const auto& info) { return "Value" + std::to_string(info.param.value + 1); });

}  // namespace
