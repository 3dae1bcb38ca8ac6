#pragma once

#include <optional>
#include <string>

#include "framework/core/reflection/Object.h"
#include "framework/services/localization/CultureInfo.h"
#include "framework/services/localization/ILanguage.h"

namespace Halvern::Localization {

/// A configured language: one row of the localization configuration's `languages` list. Main thread.
class Language : public Object, public ILanguage {
    HALVERN_OBJECT(Language)

    std::string name;             ///< The identifier ("English").
    bool isSupported = true;      ///< False: the language is hidden from look-ups and from the start.
    std::string translatedName;   ///< The language's own name for display.
    bool rightToLeft = false;     ///< Whether the language is written right to left.
    std::string cultureInfoName;  ///< The culture's name ("en-US"); empty when not configured.

    Language() = default;
    /// Make a supported language row.
    Language(std::string name, std::string translatedName, bool rightToLeft, std::string cultureInfoName);

    [[nodiscard]] const std::string& Name() const override { return name; }
    [[nodiscard]] const std::string& TranslatedName() const override { return translatedName; }
    [[nodiscard]] bool RightToLeft() const override { return rightToLeft; }
    /// Return `cultureInfoName` when set, else the name of the process's current culture ("" for the invariant).
    [[nodiscard]] std::string CultureInfoName() const;
    /// Return the culture, computed on the first call and kept: `CultureInfoName`, or when that is empty the
    /// culture table's entry for `name` ("Arabic" gives ar-SA); a name that is not a valid culture, and a
    /// language the table lacks, give the invariant culture.
    [[nodiscard]] const CultureInfo& GetCultureInfo() const override;

    /// Return the culture table's culture name for a system-language name ("Arabic" gives "ar-SA"), or none.
    [[nodiscard]] static std::optional<std::string> CultureNameOf(const std::string& languageName);

private:
    mutable std::optional<CultureInfo> cultureInfo;  // cached, not configured
};

}  // namespace Halvern::Localization
