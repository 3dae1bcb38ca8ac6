/*
 * Checks how a device locale is read from POSIX locale names, first through `Locale::Parse` alone
 * and then through the process environment and a default set by code. The environment and that
 * default are shared by the whole process, so the second fixture clears them before each test and
 * puts them back afterwards.
 */
#include "device/android/Locale.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Device::Android::DeviceLocale;
using Device::Android::Locale;

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<DeviceLocale> expected;
};

class LocaleParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(LocaleParseTest, ParsesPosixNames)
{
    EXPECT_EQ(Locale::Parse(GetParam().text), GetParam().expected);
}

// The codeset and modifier are dropped, so "de_DE.UTF-8@euro" gives de and DE; a dash separates
// like an underscore, and the country is raised to upper case, so "pt-br" gives pt and BR. A
// missing country is an empty string, but a missing language means no locale at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleParseTest,
    testing::Values(ParseCase{"Full", "de_DE.UTF-8@euro", DeviceLocale{"de", "DE"}},
                    ParseCase{"LanguageOnly", "en", DeviceLocale{"en", ""}},
                    ParseCase{"Dash", "pt-br", DeviceLocale{"pt", "BR"}},
                    ParseCase{"LegacyHebrewKept", "iw_IL", DeviceLocale{"iw", "IL"}}, ParseCase{"C", "C", std::nullopt},
                    ParseCase{"CWithCodeset", "C.UTF-8", std::nullopt}, ParseCase{"Posix", "POSIX", std::nullopt},
                    ParseCase{"Empty", "", std::nullopt}, ParseCase{"OneLetter", "e_US", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets the three variables for one test and restores them afterwards.
class LocaleEnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, apart from one set to an empty text, so that
            // `TearDown` can restore either state exactly.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (saved[i]) {
                setenv(kNames[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
        // Releases a default that a failed test may have left set, which would otherwise hide the
        // environment from later tests.
        Locale::UseEnvironment();
    }

    static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironmentTest, FirstSetVariableWinsAndAnEmptyOneIsSkipped)
{
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "de_AT", 1);
    setenv("LC_ALL", "", 1);
    // The empty `LC_ALL` is passed over and `LC_MESSAGES` comes before `LANG`, so de_AT wins over
    // fr_FR.
    EXPECT_EQ(Locale::getDefault(), (DeviceLocale{"de", "AT"}));
    setenv("LC_ALL", "C", 1);  // set: it wins, and names no language
    EXPECT_EQ(Locale::getDefault(), std::nullopt);
}

TEST_F(LocaleEnvironmentTest, ASetDefaultOverridesTheEnvironmentUntilReleased)
{
    setenv("LANG", "fr_FR.UTF-8", 1);
    Locale::SetDefault(DeviceLocale{"he", "IL"});
    EXPECT_EQ(Locale::getDefault(), (DeviceLocale{"he", "IL"}));
    Locale::UseEnvironment();
    EXPECT_EQ(Locale::getDefault(), (DeviceLocale{"fr", "FR"}));
}

}  // namespace
