#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/services/ServiceDependencyAttribute.h"

namespace Halvern {

/// On a service implementation: the services that must exist exactly once and finish their start before this one (an
/// implementation type or an identifying interface each).
class RequiredServicesAttribute : public ServiceDependencyAttribute {
public:
    /// Declare an empty list: the service depends on nothing, and says so.
    RequiredServicesAttribute() = default;
    /// Declare the listed full type names, kept as given.
    explicit RequiredServicesAttribute(std::vector<std::string> typeNames)
        : RequiredServicesTypeNames(std::move(typeNames))
    {
    }
    /// Declare the listed types by their full names.
    explicit RequiredServicesAttribute(const std::vector<const TypeInfo*>& types)
        : RequiredServicesTypeNames(FullNamesOf(types))
    {
    }

    /// Declare the types given as template arguments by their full names.
    template <class... T>
    [[nodiscard]] static RequiredServicesAttribute Of()
    {
        return RequiredServicesAttribute(std::vector<const TypeInfo*>{&TypeOf<T>()...});
    }

    std::vector<std::string> RequiredServicesTypeNames;  ///< Full type names, in declaration order.
};

}  // namespace Halvern
