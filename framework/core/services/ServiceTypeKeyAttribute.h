#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a service interface: the interface is configurable. The start-up reads the full type name of its
/// implementation from the configuration at `TypeKey`, and falls back to `DefaultType` when that text is empty.
/// Read from the interface itself, never inherited.
class ServiceTypeKeyAttribute : public Attribute {
public:
    /// Declare the configuration path and the default implementation's full name (empty: no default).
    ServiceTypeKeyAttribute(std::string typeKey, std::string defaultType = {})
        : TypeKey(std::move(typeKey)), DefaultType(std::move(defaultType))
    {
    }

    std::string TypeKey;      ///< A "/" path in the configuration ("servicesFacade/servicesConfig/...Type").
    std::string DefaultType;  ///< Full name of the implementation used when the configuration names none.
};

}  // namespace Halvern
