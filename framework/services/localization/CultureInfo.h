#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvern::Localization {

/// A culture: the language (and optionally script and region) that formatting and letter case follow.
///
/// Cultures are ICU locales named by BCP-47 tags ("en-US", "zh-Hant-TW"). The invariant culture is ICU's root
/// locale, named "". A name is valid when ICU knows it: canonicalized (`Locale::createCanonical`, which also turns
/// the legacy "iw" and "in" into "he" and "id"), it must have a three-letter ISO language code, and a three-letter
/// ISO region code when it names a region. A small value type; any thread.
class CultureInfo {
public:
    /// Make the invariant culture.
    CultureInfo() = default;

    /// Return the invariant culture (the root locale).
    [[nodiscard]] static CultureInfo InvariantCulture() { return {}; }
    /// Return the process's current culture (`Utility::CurrentCulture`); the invariant culture when its name is
    /// not valid.
    [[nodiscard]] static CultureInfo CurrentCulture();
    /// Return the culture of this name ("" gives the invariant culture, "_" and "-" both separate parts); none when
    /// the name is not valid.
    [[nodiscard]] static std::optional<CultureInfo> TryCreate(std::string_view name);

    /// Return the canonical BCP-47 name ("en-US"); "" for the invariant culture.
    [[nodiscard]] const std::string& Name() const { return name; }
    /// Return the two-letter ISO 639-1 language code in lower case ("en"), or the three-letter code of a language
    /// that has none; "iv" for the invariant culture.
    [[nodiscard]] const std::string& TwoLetterISOLanguageName() const { return language; }
    /// Return the script subtag ("Hant"), or "".
    [[nodiscard]] const std::string& Script() const { return script; }
    /// Return the two-letter region code ("US"), or "".
    [[nodiscard]] const std::string& Region() const { return region; }
    /// Return whether this is the invariant culture.
    [[nodiscard]] bool IsInvariant() const { return name.empty(); }

    /// Return the text upper-cased by this culture's rules (ICU).
    [[nodiscard]] std::string ToUpper(std::string_view text) const;
    /// Return the text lower-cased by this culture's rules (ICU).
    [[nodiscard]] std::string ToLower(std::string_view text) const;

    /// Return the name: how a culture reads in log lines.
    [[nodiscard]] std::string ToString() const { return name; }

    friend bool operator==(const CultureInfo& left, const CultureInfo& right) { return left.name == right.name; }

private:
    std::string name;
    std::string language = "iv";
    std::string script;
    std::string region;
};

}  // namespace Halvern::Localization
