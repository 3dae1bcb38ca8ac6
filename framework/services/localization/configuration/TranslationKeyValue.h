#pragma once

#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Localization::Configuration {

/// One translated text under its key.
class TranslationKeyValue : public Object {
    HALVERN_OBJECT(TranslationKeyValue)

    std::string key;    ///< The translation key.
    std::string value;  ///< The translated text.

    TranslationKeyValue() = default;
    TranslationKeyValue(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
};

}  // namespace Halvern::Localization::Configuration
