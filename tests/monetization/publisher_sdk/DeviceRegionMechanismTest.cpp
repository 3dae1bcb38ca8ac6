/*
 * Runs one table of codes through the static conversion and another through a mechanism whose
 * country source the test replaces. In both, an empty string is the answer for a country that has
 * no row.
 */
#include "monetization/publisher_sdk/DeviceRegionMechanism.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Lx::DeviceRegionMechanism;

struct CodeCase {
    const char* name;
    std::string alpha3;
    std::string alpha2;
};

class DeviceRegionCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(DeviceRegionCodeTest, ConvertsTheThreeLetterCode)
{
    EXPECT_EQ(DeviceRegionMechanism::ConvertISO3ToISO2(GetParam().alpha3), GetParam().alpha2);
}

// Case does not matter, but the whole string must match: "dEu" gives "DE", while " DEU" with its
// leading space gives nothing. The rows also pin the table's own spelling, so "TAJ" is found and
// "TJK" is not.
INSTANTIATE_TEST_SUITE_P(Codes, DeviceRegionCodeTest,
                         testing::Values(CodeCase{"LowerCase", "deu", "DE"}, CodeCase{"UpperCase", "DEU", "DE"},
                                         CodeCase{"MixedCase", "dEu", "DE"}, CodeCase{"FirstRow", "AFG", "AF"},
                                         CodeCase{"LastRow", "ZWE", "ZW"}, CodeCase{"TableOwnTajikistan", "TAJ", "TJ"},
                                         CodeCase{"TableOwnSerbiaAndMontenegro", "SCG", "CS"},
                                         CodeCase{"NotInTheTable", "CYP", ""},
                                         CodeCase{"StandardTajikistanIsNotInTheTable", "TJK", ""},
                                         CodeCase{"Empty", "", ""}, CodeCase{"TwoLetters", "DE", ""},
                                         CodeCase{"NotTrimmed", " DEU", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeviceCase {
    const char* name;
    std::optional<std::string> deviceCode;
    std::string region;
};

class DeviceRegionLocalizationTest : public testing::TestWithParam<DeviceCase> {
protected:
    // Must stay above the mechanism: members are initialized in order of declaration, and the
    // mechanism's initializer uses the engine.
    Engine::TestEngine engine;
    DeviceRegionMechanism& mechanism =
        engine.CreateObject("DeviceRegionMechanism").AddComponent<DeviceRegionMechanism>();
};

TEST_P(DeviceRegionLocalizationTest, GivesTheDevicesTwoLetterCodeOrNothing)
{
    // The closure holds its own copy of the code, and it has to be in place before the query
    // below.
    mechanism.isoCountrySource = [code = GetParam().deviceCode] { return code; };
    EXPECT_EQ(mechanism.GetDeviceLocalization(), GetParam().region);
}

// A code without a row and a device without a code end alike, in an empty region.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceRegionLocalizationTest,
                         testing::Values(DeviceCase{"Known", "USA", "US"}, DeviceCase{"OutsideTheTable", "CYP", ""},
                                         DeviceCase{"NoCode", std::nullopt, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
