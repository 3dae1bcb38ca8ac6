/*
 * Works out which culture a language's texts are formatted with. The configured name comes first,
 * then the process's current culture, then a fixed table looked up by language name, and the
 * invariant culture ends the chain.
 */
#include "framework/services/localization/Language.h"

#include <string_view>
#include <utility>

#include "framework/core/utility/CurrentCulture.h"

namespace Halvern::Localization {

namespace {

// "Hindi" and "Malay" are plain texts; the others are system-language names.
constexpr std::pair<std::string_view, std::string_view> kCultureTable[] = {
    {"English", "en-US"},
    {"Arabic", "ar-SA"},
    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-HK"},
    {"Danish", "da-DK"},
    {"Dutch", "nl-NL"},
    {"Finnish", "fi-FI"},
    {"French", "fr-FR"},
    {"German", "de-DE"},
    {"Hindi", "hi-IN"},
    {"Indonesian", "id-ID"},
    {"Italian", "it-IT"},
    {"Japanese", "ja-JP"},
    {"Korean", "ko-KR"},
    {"Malay", "ms-MY"},
    {"Norwegian", "nb-NO"},
    {"Polish", "pl-PL"},
    {"Portuguese", "pt-PT"},
    {"Russian", "ru-RU"},
    {"Spanish", "es-ES"},
    {"Swedish", "sv-SE"},
    {"Thai", "th-TH"},
    {"Turkish", "tr-TR"},
    {"Vietnamese", "vi-VN"},
};

}  // namespace

Language::Language(std::string name, std::string translatedName, bool rightToLeft, std::string cultureInfoName)
    : name(std::move(name)),
      translatedName(std::move(translatedName)),
      rightToLeft(rightToLeft),
      cultureInfoName(std::move(cultureInfoName))
{
}

std::string Language::CultureInfoName() const
{
    return cultureInfoName.empty() ? Utility::CurrentCulture::Name() : cultureInfoName;
}

const CultureInfo& Language::GetCultureInfo() const
{
    // Once filled, the cache is not refreshed: later changes to `name`, `cultureInfoName` or the
    // process culture have no effect on this object.
    if (!cultureInfo) {
        std::optional<std::string> cultureName = CultureInfoName();
        // The table is consulted only when no culture is configured and the process culture's name
        // is empty as well; "Arabic" then gives "ar-SA".
        if (cultureName->empty()) cultureName = CultureNameOf(name);
        cultureInfo = cultureName ? CultureInfo::TryCreate(*cultureName).value_or(CultureInfo::InvariantCulture())
                                  : CultureInfo::InvariantCulture();
    }
    return *cultureInfo;
}

std::optional<std::string> Language::CultureNameOf(const std::string& languageName)
{
    for (const auto& [language, culture] : kCultureTable) {
        // The match is exact, including case: "Arabic" is found, "arabic" is not.
        if (language == languageName) return std::string(culture);
    }
    return std::nullopt;
}

}  // namespace Halvern::Localization
