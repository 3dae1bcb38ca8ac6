/*
 * Maps device locale names to `SystemLanguage` values and those values to their names. A locale is
 * parsed by `CultureInfo`, then its two-letter code is looked up in `kCodes`; Chinese takes a
 * separate path through `ChineseVariant`, since its code alone does not tell the variants apart.
 * Both directions fall back to `Unknown`. The tables are constant, so the functions share no
 * changing state.
 */
#include "framework/services/localization/SystemLanguage.h"

#include <array>
#include <utility>

#include "framework/services/localization/CultureInfo.h"

namespace Halvern::Localization {

namespace {

// Indexed by the enumeration's value, so the order must match `SystemLanguage` exactly: `English`
// is 10 and reads the eleventh name. `Unknown` has to stay last, because it sets the array's size
// and `back()` serves as the fallback. A language added to the enumeration without a name here
// shifts the names after it and leaves an empty one at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// ISO 639-1 codes (after canonicalization) of every language but Chinese, whose variants need script and region.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

SystemLanguage ChineseVariant(const CultureInfo& culture)
{
    const std::string& script = culture.Script();
    const std::string& region = culture.Region();
    // The script is tested before the region because it states the writing system directly:
    // "zh-Hans-HK" is simplified although Hong Kong alone would mean traditional.
    if (script == "Hans") return SystemLanguage::ChineseSimplified;
    if (script == "Hant") return SystemLanguage::ChineseTraditional;
    if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
    if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language)
{
    // A negative value becomes a huge index in the unsigned type, so the single upper bound check
    // catches it as well.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale)
{
    const std::optional<CultureInfo> culture = CultureInfo::TryCreate(locale);
    // The empty optional must be tested first, since the second test reads through it.
    if (!culture || culture->IsInvariant()) return SystemLanguage::Unknown;
    const std::string& language = culture->TwoLetterISOLanguageName();
    // Handled before the search because `kCodes` has no "zh" row; without this branch Chinese
    // would end as `Unknown`.
    if (language == "zh") return ChineseVariant(*culture);
    // Several codes may share one value ("nb", "nn" and "no" all give `Norwegian`), so the table
    // cannot be read backwards to get a unique code.
    for (const auto& [code, value] : kCodes) {
        if (code == language) return value;
    }
    return SystemLanguage::Unknown;
}

}  // namespace Halvern::Localization
