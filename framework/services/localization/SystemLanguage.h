#pragma once

#include <string>
#include <string_view>

namespace Halvern::Localization {

/// The device's system language, as the engine names it. `Unknown` is a language the program does not know.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

/// Return the language's name ("English", "ChineseSimplified", "Unknown"): the identifier the localization
/// configuration uses for it. A value outside the enumeration gives "Unknown".
[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language);

/// Return the system language of a device locale: its ISO 639-1 language code after ICU canonicalization ("iw"
/// reads as "he"), with the script and region deciding between the Chinese variants (Hans, CN or SG: simplified;
/// Hant, TW, HK or MO: traditional; else plain Chinese). `locale` is a BCP-47 or ICU name ("pt-BR", "zh_Hant_TW");
/// a name ICU cannot read, and any language not in the table, give `Unknown`. One table for the whole program, so
/// the localization's start language and the locale's culture never disagree.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace Halvern::Localization
