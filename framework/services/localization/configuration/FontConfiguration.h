#pragma once

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::Localization::Configuration {

/// Per-font settings of the localization configuration, matched to a font by its exact name.
///
/// A font answers to its asset name and to its face's family name: the built-in default is the asset "Arial.ttf"
/// drawn with the face "DejaVu Sans", and the configuration names the face it really shows.
class FontConfiguration : public Object {
    HALVERN_OBJECT(FontConfiguration)

    std::string fontName;                           ///< The font's name, compared exactly.
    float lineHeightOffset = 1.0F;                  ///< Added to the font's line height by label layouts.
    std::vector<std::string> unsupportedLanguages;  ///< Names of languages the font cannot show.

    FontConfiguration() = default;

    /// Return whether this row is the one of `font`: its asset name or its face's family name equals `fontName`.
    [[nodiscard]] bool Matches(const ::Engine::Font& font) const
    {
        return fontName == font.name() || (!font.familyName().empty() && fontName == font.familyName());
    }
};

}  // namespace Halvern::Localization::Configuration
