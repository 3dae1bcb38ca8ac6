#pragma once

#include <string>

#include "framework/services/events/EventParameterComponent.h"

namespace Halvern::Localization {

/// A scene event parameter naming a language, for the commands that switch the active language.
class LanguageParam : public Events::EventParameterComponent {
public:
    std::string language;  ///< A language name ("English").
};

}  // namespace Halvern::Localization
