/*
 * Gives a new node one language, an empty translations collection and one font row.
 */
#include "framework/services/localization/configuration/LocalizationConfigNode.h"

namespace Halvern::Localization::Configuration {

LocalizationConfigNode::LocalizationConfigNode()
    : languages{std::make_shared<Language>("English", "English", false, "en-US")},
      languageTranslationsCollection(std::make_shared<LanguageTranslationsCollection>())
{
    auto font = std::make_shared<FontConfiguration>();
    // Matched exactly, so an asset named "Arial.ttf" takes this row only if its family name is
    // "Arial".
    font->fontName = "Arial";
    font->lineHeightOffset = 0.94873F;
    fontsConfiguration.push_back(std::move(font));
}

}  // namespace Halvern::Localization::Configuration
