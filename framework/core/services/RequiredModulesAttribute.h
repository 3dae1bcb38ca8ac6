#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/services/ServiceDependencyAttribute.h"

namespace Halvern {

/// The older form of `RequiredServicesAttribute`, read only when an implementation does not carry that one.
class RequiredModulesAttribute : public ServiceDependencyAttribute {
public:
    /// Declare an empty list: the service depends on nothing, and says so.
    RequiredModulesAttribute() = default;
    /// Declare the listed full type names, kept as given.
    explicit RequiredModulesAttribute(std::vector<std::string> typeNames)
        : RequiredModulesTypeNames(std::move(typeNames))
    {
    }
    /// Declare the listed types by their full names.
    explicit RequiredModulesAttribute(const std::vector<const TypeInfo*>& types)
        : RequiredModulesTypeNames(FullNamesOf(types))
    {
    }

    /// Declare the types given as template arguments by their full names.
    template <class... T>
    [[nodiscard]] static RequiredModulesAttribute Of()
    {
        return RequiredModulesAttribute(std::vector<const TypeInfo*>{&TypeOf<T>()...});
    }

    std::vector<std::string> RequiredModulesTypeNames;  ///< Full type names, in declaration order.
};

}  // namespace Halvern
