/*
 * Feeds device locales to the provider and reads back the culture and region it settles on. The
 * provider is reached through static calls, so its result is shared by the whole process and has
 * to be reset between tests. The table runs each row against a fresh engine, whose log shows
 * whether the fallback warned, and a separate test covers the state before initialization.
 */
#include "framework/services/locale/SystemLocaleProvider.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DeviceLocale;
using Halvern::Localization::CultureInfo;
using Halvern::Metadata::RegionInfo;
using Halvern::Metadata::SystemLocaleProvider;

struct LocaleCase {
    const char* name;
    std::optional<DeviceLocale> device;
    const char* culture;  // expected culture name
    const char* language;
    const char* region;
    bool warning;  // the invariant-culture fallback is logged
};

class SystemLocaleProviderTest : public testing::TestWithParam<LocaleCase> {
protected:
    // The provider's static state outlives the fixture, so without this the next test would start
    // with the previous row's locale.
    void TearDown() override { SystemLocaleProvider::Reset(); }

    Engine::TestEngine engine;
    // The run time's current culture and region stand apart from every device row, so a fallback shows.
    CultureInfo currentCulture = *CultureInfo::TryCreate("pt-BR");
    RegionInfo currentRegion = *RegionInfo::TryCreate("BR");
};

TEST_P(SystemLocaleProviderTest, DeviceLocaleGivesCultureAndRegion)
{
    const LocaleCase& row = GetParam();
    SystemLocaleProvider::Initialize(row.device, currentCulture, currentRegion);
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), row.culture);
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName(), row.language);
    EXPECT_EQ(SystemLocaleProvider::RegionInfo().TwoLetterISORegionName(), row.region);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning) > 0, row.warning) << engine.Log().Dump();
}

// Culture and region fall back separately. "fr" with "QQ" keeps the culture "fr" but takes the
// region "BR" from the current region. "zz" with "ZZ" gives the invariant culture (empty name,
// language "iv") and a warning, not "pt-BR"; the current culture shows up when there is no device
// locale at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLocaleProviderTest,
    testing::Values(LocaleCase{"NullLocale", std::nullopt, "pt-BR", "pt", "BR", false},
                    LocaleCase{"LanguageOnly", DeviceLocale{"en", ""}, "en", "en", "BR", false},
                    LocaleCase{"LanguageAndCountry", DeviceLocale{"de", "DE"}, "de-DE", "de", "DE", false},
                    LocaleCase{"UnknownCodes", DeviceLocale{"zz", "ZZ"}, "", "iv", "BR", true},
                    LocaleCase{"LegacyHebrew", DeviceLocale{"iw", "IL"}, "he-IL", "he", "IL", false},
                    LocaleCase{"UnknownCountryKeepsLanguage", DeviceLocale{"fr", "QQ"}, "fr", "fr", "BR", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemLocaleProviderBeforeInitializeTest, IsTheInvariantCultureAndTheCurrentRegion)
{
    SystemLocaleProvider::Reset();
    EXPECT_TRUE(SystemLocaleProvider::CultureInfo().IsInvariant());
    EXPECT_EQ(SystemLocaleProvider::RegionInfo(), RegionInfo::CurrentRegion());
    EXPECT_EQ(SystemLocaleProvider::RegionInfo().TwoLetterISORegionName().size(), 2u);
}

}  // namespace
