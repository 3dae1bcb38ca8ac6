#pragma once

#include <string>
#include <vector>

#include "framework/core/reflection/Attribute.h"
#include "framework/core/reflection/TypeInfo.h"

namespace Halvern {

/// Base of the attributes through which a service implementation lists the services it depends on
/// (`RequiredServicesAttribute`, `InitializeAfterServicesAttribute` and their older module forms). Each keeps
/// full type names; built from types, it stores their full names, so register a listed type before the
/// implementation that lists it.
class ServiceDependencyAttribute : public Attribute {
protected:
    /// Return the full names of `types`, in order. A type that no module has registered yet has no name: that is a
    /// registration-order fault of ours, caught by an assertion.
    [[nodiscard]] static std::vector<std::string> FullNamesOf(const std::vector<const TypeInfo*>& types);
};

}  // namespace Halvern
