#pragma once

#include <string>

#include "framework/core/reflection/TypeInfo.h"

namespace Halvern {

/// One entry of a service's required or after list, as the start-up orders by it: the declared full name and the
/// type it resolves to. A name that resolves to nothing keeps its entry with a null type, so a required entry
/// that no longer resolves still counts as missing, under its name.
struct ServiceDependency {
    std::string typeName;            ///< The full type name as declared.
    const TypeInfo* type = nullptr;  ///< The registered type of that name, or null.
};

}  // namespace Halvern
