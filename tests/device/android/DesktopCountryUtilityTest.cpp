/*
 * Checks that the desktop country answer follows a static setting, with "USA" in place of an unset
 * or empty one. The same object is asked again after each change, so it holds no earlier answer.
 */
#include "device/android/DesktopCountryUtility.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopCountryUtility;

TEST(DesktopCountryUtility, AnswersTheDeviceSettingAsStoredAndUsaWhileItIsUnsetOrEmpty)
{
    Engine::TestEngine engine;
    DesktopCountryUtility utility;
    EXPECT_EQ(utility.getISOCountry(), std::optional<std::string>("USA"));
    DesktopCountryUtility::SetCountry("deu");
    EXPECT_EQ(utility.getISOCountry(), std::optional<std::string>("deu"));  // the caller upper-cases
    DesktopCountryUtility::SetCountry("");
    EXPECT_EQ(utility.getISOCountry(), std::optional<std::string>("USA"));
}

}  // namespace
