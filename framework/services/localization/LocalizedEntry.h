#pragma once

#include <string>

namespace Halvern::Localization {

/// What a localized text shows: a translation key (looked up in the active language) or a raw text.
class LocalizedEntry {
public:
    bool isValueLocalizedStringKey = true;  ///< True: `localizedStringKey` is a key; false: `rawString` is shown.
    std::string localizedStringKey;         ///< The key.
    std::string rawString;                  ///< The raw text.

    /// Make a key entry without a key.
    LocalizedEntry() = default;
    /// Make a key entry.
    explicit LocalizedEntry(std::string key) : localizedStringKey(std::move(key)) {}
    /// Make a key entry (`isValueLocalizedStringKey`) or a raw entry of `text`.
    LocalizedEntry(std::string text, bool isValueLocalizedStringKey);
    virtual ~LocalizedEntry() = default;

    /// Return the translated string: while the application plays and the localization service runs, a key entry
    /// gives the service's answer for the active language (the key itself on a miss); otherwise its key. A raw
    /// entry gives its raw text.
    [[nodiscard]] std::string Value() const;

    /// The older name of `isValueLocalizedStringKey`.
    [[nodiscard]] bool isLocaleKey() const { return isValueLocalizedStringKey; }
    /// The older name of `localizedStringKey`.
    [[nodiscard]] const std::string& localeKey() const { return localizedStringKey; }
};

}  // namespace Halvern::Localization
