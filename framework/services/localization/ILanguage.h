#pragma once

#include <string>

#include "framework/services/localization/CultureInfo.h"

namespace Halvern::Localization {

/// One language the program can show its texts in. Main thread.
class ILanguage {
public:
    virtual ~ILanguage() = default;

    /// Return the identifier ("English"), compared without regard to case.
    [[nodiscard]] virtual const std::string& Name() const = 0;
    /// Return the language's own name for display ("Deutsch").
    [[nodiscard]] virtual const std::string& TranslatedName() const = 0;
    /// Return whether the language is written right to left.
    [[nodiscard]] virtual bool RightToLeft() const = 0;
    /// Return the culture its texts are formatted and cased with.
    [[nodiscard]] virtual const CultureInfo& GetCultureInfo() const = 0;
};

}  // namespace Halvern::Localization
