/*
 * Runs a table of device locale strings through the lookup to a language and on to that language's
 * name, and checks that both steps end in "Unknown" when they find nothing.
 */
#include "framework/services/localization/SystemLanguage.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Halvern::Localization::SystemLanguage;
using Halvern::Localization::SystemLanguageFromLocale;
using Halvern::Localization::SystemLanguageName;

struct LocaleCase {
    const char* locale;
    const char* expected;
};

class SystemLanguageTable : public testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTable, MapsTheDeviceLocale)
{
    EXPECT_EQ(SystemLanguageName(SystemLanguageFromLocale(GetParam().locale)), GetParam().expected);
}

// The older codes "iw" and "in" still have to be recognised, and both "-" and "_" separate the
// region. For Chinese the script or region decides: CN gives simplified, Hant and HK traditional,
// and a bare "zh" neither.
INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguageTable,
                         testing::Values(LocaleCase{"en-US", "English"}, LocaleCase{"de", "German"},
                                         LocaleCase{"iw-IL", "Hebrew"}, LocaleCase{"in", "Indonesian"},
                                         LocaleCase{"ar_SA", "Arabic"}, LocaleCase{"nn-NO", "Norwegian"},
                                         LocaleCase{"hr-HR", "SerboCroatian"}, LocaleCase{"zh-CN", "ChineseSimplified"},
                                         LocaleCase{"zh-Hant", "ChineseTraditional"},
                                         LocaleCase{"zh-HK", "ChineseTraditional"}, LocaleCase{"zh", "Chinese"},
                                         LocaleCase{"hi-IN", "Unknown"}, LocaleCase{"zz-ZZ", "Unknown"},
                                         LocaleCase{"", "Unknown"}),
                         [](const auto& info) {
                             // Test names may not be empty or contain a hyphen, so "en-US" becomes
                             // "enxUS" and the empty locale gets a word of its own.
                             std::string name = *info.param.locale ? info.param.locale : "empty";
                             for (char& c : name)
                                 if (c == '-' || c == '_') c = 'x';
                             return name;
                         });

TEST(SystemLanguageName, OutOfRangeIsUnknown)
{
    // 999 has no enumerator; the name lookup must cope with values cast from elsewhere.
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(999)), "Unknown");
}

}  // namespace
