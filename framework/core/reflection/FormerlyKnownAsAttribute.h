#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// Declares a name under which a type was once known, so that stored text (configuration, JSON type tags) written
/// with that name still resolves (`ReflectionUtility::GetTypeIncludingFormerNames`). Written as it stood in the
/// text: a full name, optionally followed by ", " and the module name. A type may carry several.
class FormerlyKnownAsAttribute : public Attribute {
public:
    explicit FormerlyKnownAsAttribute(std::string previousName) : PreviousName(std::move(previousName)) {}

    std::string PreviousName;  ///< The earlier name, e.g. "Halvern.OldName, halvern_core".
};

}  // namespace Halvern
