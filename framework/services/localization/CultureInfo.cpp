/*
 * Validates culture names through ICU and stores their canonical parts, so that differently
 * written names of one culture compare equal. Case conversion passes the stored name on to the
 * engine's text functions.
 */
#include "framework/services/localization/CultureInfo.h"

#include <unicode/locid.h>
#include <unicode/utypes.h>

#include <algorithm>

#include "engine/runtime/TextCase.h"
#include "framework/core/utility/CurrentCulture.h"

namespace Halvern::Localization {

CultureInfo CultureInfo::CurrentCulture()
{
    return TryCreate(Utility::CurrentCulture::Name()).value_or(CultureInfo());
}

std::optional<CultureInfo> CultureInfo::TryCreate(std::string_view name)
{
    if (name.empty()) return CultureInfo();
    // ICU reads both separators, but only "_" everywhere; a NUL inside would cut the name short.
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string icuName(name);
    std::replace(icuName.begin(), icuName.end(), '-', '_');
    const icu::Locale locale = icu::Locale::createCanonical(icuName.c_str());
    if (locale.isBogus() || locale.getLanguage()[0] == '\0') return std::nullopt;
    // ICU also builds locales for well-formed but unknown languages; an empty three-letter code
    // exposes them. The next check does the same for a region, but only if one is named, so plain
    // "en" passes.
    if (locale.getISO3Language()[0] == '\0') return std::nullopt;
    if (locale.getCountry()[0] != '\0' && locale.getISO3Country()[0] == '\0') return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty()) return std::nullopt;

    CultureInfo culture;
    // Equality compares this tag alone: "en_us" and "en-US" are both stored as "en-US".
    culture.name = tag;
    culture.language = locale.getLanguage();
    culture.script = locale.getScript();
    culture.region = locale.getCountry();
    return culture;
}

std::string CultureInfo::ToUpper(std::string_view text) const
{
    return ::Engine::TextCase::ToUpper(text, name);
}

std::string CultureInfo::ToLower(std::string_view text) const
{
    return ::Engine::TextCase::ToLower(text, name);
}

}  // namespace Halvern::Localization
