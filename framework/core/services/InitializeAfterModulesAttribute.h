#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/services/ServiceDependencyAttribute.h"

namespace Halvern {

/// The older form of `InitializeAfterServicesAttribute`, read only when an implementation does not carry that one.
class InitializeAfterModulesAttribute : public ServiceDependencyAttribute {
public:
    /// Declare an empty list: the service waits for nothing.
    InitializeAfterModulesAttribute() = default;
    /// Declare the listed full type names, kept as given.
    explicit InitializeAfterModulesAttribute(std::vector<std::string> typeNames)
        : ModulesTypeNames(std::move(typeNames))
    {
    }
    /// Declare the listed types by their full names.
    explicit InitializeAfterModulesAttribute(const std::vector<const TypeInfo*>& types)
        : ModulesTypeNames(FullNamesOf(types))
    {
    }

    /// Declare the types given as template arguments by their full names.
    template <class... T>
    [[nodiscard]] static InitializeAfterModulesAttribute Of()
    {
        return InitializeAfterModulesAttribute(std::vector<const TypeInfo*>{&TypeOf<T>()...});
    }

    std::vector<std::string> ModulesTypeNames;  ///< Full type names, in declaration order.
};

}  // namespace Halvern
