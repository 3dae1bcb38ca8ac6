/*
 * Finds the implementation of a configurable service interface by name. Construction only stores
 * the interface and the configuration; Initialize then picks a name, from the configuration or the
 * interface's default, and turns it into a reflected type. Until then, and after a failed lookup,
 * ServiceType returns null.
 */
#include "framework/core/initialization/TypeConfigurableCoreServiceInitializer.h"

#include <utility>

#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/ServiceDeclarations.h"

namespace Halvern::Initialization {

namespace {

const TypeInfo* ResolveByName(const std::string& name)
{
    // Former names count too, so a configuration written before a type was renamed still resolves
    // if the old name is recorded.
    const TypeInfo* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(name);
    if (type == nullptr) {
        HALVERN_LOG.ErrorFormat(
            "The reflected type {0} was not found in Assembly. This might have happened because of namespace "
            "change. Please verify your 'Services Facade Config'",
            name);
    }
    return type;
}

}  // namespace

TypeConfigurableCoreServiceInitializer::TypeConfigurableCoreServiceInitializer(
    const TypeInfo* serviceIdentifyingType, std::shared_ptr<::Halvern::Config::Config> config)
    : identifyingType(serviceIdentifyingType), config(std::move(config))
{
    // The interface is dereferenced without a check later on, so null is refused here. A null
    // configuration is accepted and leads to the default type.
    if (identifyingType == nullptr) throw ArgumentNullError("serviceIdentifyingType");
}

void TypeConfigurableCoreServiceInitializer::Initialize()
{
    CoreServiceInitializer::Initialize();
    serviceType = ResolveServiceType();
    // Without an implementation there are no dependency lists to read, so initialization ends
    // quietly with a null service type.
    if (serviceType != nullptr) ReadDependencyLists();
}

const TypeInfo* TypeConfigurableCoreServiceInitializer::ResolveServiceType()
{
    const ServiceTypeKeyAttribute* key = ServiceDeclarations::TypeKey(*identifyingType);
    if (key == nullptr) {
        HALVERN_LOG.ErrorFormat("Cannot Initialize Service of type {0}. No 'ServiceTypeKeyAttribute' found on it.",
                                identifyingType->FullName());
        return nullptr;
    }
    std::string configured;
    if (config) {
        if (const auto property = config->GetProperty(key->TypeKey, std::string())) configured = property->Value();
    }
    // A configured name is final: if it does not resolve, the result is null and the default is
    // not tried. Only an empty value falls through to the default.
    if (!configured.empty()) return ResolveByName(configured);
    // An interface with neither a configured nor a default type yields null without an error in
    // the log.
    if (key->DefaultType.empty()) return nullptr;
    return ResolveByName(key->DefaultType);
}

std::string TypeConfigurableCoreServiceInitializer::KindName() const
{
    return "Halvern.Initialization.TypeConfigurableCoreServiceInitializer";
}

}  // namespace Halvern::Initialization
