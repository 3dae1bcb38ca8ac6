/*
 * Answers questions about a service by reading attributes from the descriptor it is given, keeping
 * no state between calls. Dependency lists pass through two steps: a name reader picks the newer
 * or the older attribute and copies its list, then Resolve looks up each name. An absent list
 * stays distinct from an empty one through both steps. Names are looked up afresh on each call, so
 * a result follows what GetType finds at that moment.
 */
#include "framework/core/services/ServiceDeclarations.h"

#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/InitializeAfterModulesAttribute.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredModulesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"

namespace Halvern {

namespace {

std::optional<std::vector<ServiceDependency>> ResolveList(const std::optional<std::vector<std::string>>& names)
{
    // Passing nullopt through keeps "declares nothing" apart from "declares an empty list", which
    // resolves to an empty vector.
    if (!names) return std::nullopt;
    return ServiceDeclarations::Resolve(*names);
}

}  // namespace

bool ServiceDeclarations::IsIdentifyingType(const TypeInfo& type)
{
    return type.HasAttribute<ServiceIdentifyingTypeAttribute>();
}

const ServiceTypeKeyAttribute* ServiceDeclarations::TypeKey(const TypeInfo& type)
{
    return type.GetAttribute<ServiceTypeKeyAttribute>();
}

bool ServiceDeclarations::FailsCoreInitialization(const TypeInfo* identifyingType, const TypeInfo* serviceType)
{
    // The first type that carries the attribute decides, even when its flag is false: an interface
    // with false and an implementation with true gives false.
    for (const TypeInfo* type : {identifyingType, serviceType}) {
        if (type == nullptr) continue;
        if (const auto* attribute = type->GetAttribute<ServiceInitializationConfigurationAttribute>()) {
            return attribute->FailCoreInitializationOnServiceInitializationFail;
        }
    }
    return false;
}

std::optional<std::vector<std::string>> ServiceDeclarations::RequiredServiceNames(const TypeInfo& implementation)
{
    if (const auto* services = implementation.GetAttribute<RequiredServicesAttribute>()) {
        return services->RequiredServicesTypeNames;
    }
    // Reached only without the newer attribute. An empty newer list still wins, and the two lists
    // are never merged.
    if (const auto* modules = implementation.GetAttribute<RequiredModulesAttribute>()) {
        return modules->RequiredModulesTypeNames;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> ServiceDeclarations::InitializeAfterServiceNames(const TypeInfo& implementation)
{
    if (const auto* services = implementation.GetAttribute<InitializeAfterServicesAttribute>()) {
        return services->ServicesTypeNames;
    }
    if (const auto* modules = implementation.GetAttribute<InitializeAfterModulesAttribute>()) {
        return modules->ModulesTypeNames;
    }
    return std::nullopt;
}

std::optional<std::vector<ServiceDependency>> ServiceDeclarations::RequiredServices(const TypeInfo& implementation)
{
    return ResolveList(RequiredServiceNames(implementation));
}

std::optional<std::vector<ServiceDependency>> ServiceDeclarations::InitializeAfterServices(
    const TypeInfo& implementation)
{
    return ResolveList(InitializeAfterServiceNames(implementation));
}

std::vector<ServiceDependency> ServiceDeclarations::Resolve(const std::vector<std::string>& typeNames)
{
    std::vector<ServiceDependency> resolved;
    resolved.reserve(typeNames.size());
    for (const std::string& name : typeNames) {
        // The entry is added whether or not the lookup succeeds, so two names, one of them
        // unknown, still give two entries.
        resolved.push_back(ServiceDependency{name, Utility::ReflectionUtility::GetType(name)});
    }
    return resolved;
}

}  // namespace Halvern
