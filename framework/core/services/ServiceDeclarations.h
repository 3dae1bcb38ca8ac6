#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/services/ServiceDependency.h"
#include "framework/core/services/ServiceTypeKeyAttribute.h"

namespace Halvern {

/// Reads the declarations of framework services from their descriptors, as the start-up orders and judges them.
///
/// A service interface carries `ServiceIdentifyingTypeAttribute`, `ServiceTypeKeyAttribute` (configurable) and
/// `ServiceInitializationConfigurationAttribute` (fatal or not); an implementation carries its required and after
/// lists (`RequiredServicesAttribute`, `InitializeAfterServicesAttribute`, or their older module forms, read only
/// when the service form is absent) and may carry the fatal flag too. Obsolete types are marked on the descriptor
/// (`TypeBuilder::Obsolete`). Nothing is inherited: every read looks at the given type only. Any thread.
class ServiceDeclarations {
public:
    /// Return whether the type identifies its implementations (it carries `ServiceIdentifyingTypeAttribute`).
    [[nodiscard]] static bool IsIdentifyingType(const TypeInfo& type);
    /// Return the type key and default implementation of a configurable interface, or null.
    [[nodiscard]] static const ServiceTypeKeyAttribute* TypeKey(const TypeInfo& type);
    /// Return whether a failed start of the service fails the framework start: the flag of the identifying
    /// interface when it carries one, else that of the implementation; false when neither does (or both are null).
    [[nodiscard]] static bool FailsCoreInitialization(const TypeInfo* identifyingType, const TypeInfo* serviceType);

    /// Return the implementation's required list as declared: `RequiredServicesAttribute`, else
    /// `RequiredModulesAttribute`; none when it carries neither (which is not the same as an empty list).
    [[nodiscard]] static std::optional<std::vector<std::string>> RequiredServiceNames(const TypeInfo& implementation);
    /// Return the implementation's after list as declared: `InitializeAfterServicesAttribute`, else
    /// `InitializeAfterModulesAttribute`; none when it carries neither.
    [[nodiscard]] static std::optional<std::vector<std::string>> InitializeAfterServiceNames(
        const TypeInfo& implementation);

    /// Return the required list with each name resolved (`ReflectionUtility::GetType`); none when absent.
    [[nodiscard]] static std::optional<std::vector<ServiceDependency>> RequiredServices(const TypeInfo& implementation);
    /// Return the after list with each name resolved; none when absent.
    [[nodiscard]] static std::optional<std::vector<ServiceDependency>> InitializeAfterServices(
        const TypeInfo& implementation);
    /// Resolve each name to its registered type, keeping unresolved names with a null type, in order.
    [[nodiscard]] static std::vector<ServiceDependency> Resolve(const std::vector<std::string>& typeNames);
};

}  // namespace Halvern
