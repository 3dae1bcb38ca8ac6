#pragma once

#include <string>

#include "framework/core/reflection/Object.h"
#include "framework/services/privacy/ConsentType.h"

namespace Halvern::Privacy::Configuration {

/// One row of the consent configuration: which view asks for which types, and whether the service asks for them
/// by itself at start. A value record.
class ConsentTypeViewConfiguration : public Object {
    HALVERN_OBJECT(ConsentTypeViewConfiguration)

    ConsentType consentType = ConsentType::None;  ///< The types this row's view asks for (flags).
    std::string consentViewTypeName;              ///< Full type name of the view class; empty skips the row.
    bool askForConsentAutomatically = false;      ///< Ask at start for those of the types still unknown.
};

}  // namespace Halvern::Privacy::Configuration
