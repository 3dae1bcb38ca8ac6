#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/services/ServiceDependencyAttribute.h"

namespace Halvern {

/// On a service implementation: the services that finish their start before this one when they exist; an absent one is
/// no fault.
class InitializeAfterServicesAttribute : public ServiceDependencyAttribute {
public:
    /// Declare an empty list: the service waits for nothing.
    InitializeAfterServicesAttribute() = default;
    /// Declare the listed full type names, kept as given.
    explicit InitializeAfterServicesAttribute(std::vector<std::string> typeNames)
        : ServicesTypeNames(std::move(typeNames))
    {
    }
    /// Declare the listed types by their full names.
    explicit InitializeAfterServicesAttribute(const std::vector<const TypeInfo*>& types)
        : ServicesTypeNames(FullNamesOf(types))
    {
    }

    /// Declare the types given as template arguments by their full names.
    template <class... T>
    [[nodiscard]] static InitializeAfterServicesAttribute Of()
    {
        return InitializeAfterServicesAttribute(std::vector<const TypeInfo*>{&TypeOf<T>()...});
    }

    std::vector<std::string> ServicesTypeNames;  ///< Full type names, in declaration order.
};

}  // namespace Halvern
