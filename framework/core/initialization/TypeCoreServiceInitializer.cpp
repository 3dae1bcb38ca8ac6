/*
 * Describes a service starting from its implementation type. The constructor searches the type's
 * interfaces for the one that identifies the service, then reads the dependency lists, so no
 * separate resolving step is needed.
 */
#include "framework/core/initialization/TypeCoreServiceInitializer.h"

#include <vector>

#include "framework/core/services/ServiceDeclarations.h"

namespace Halvern::Initialization {

namespace {

// The interfaces a type implements: its own and those they extend, depth first, then its base's.
void CollectInterfaces(const TypeInfo& type, std::vector<const TypeInfo*>& found)
{
    for (const TypeInfo* declared : type.Interfaces()) {
        found.push_back(declared);
        CollectInterfaces(*declared, found);
    }
}

const TypeInfo* IdentifyingTypeOf(const TypeInfo& implementation)
{
    std::vector<const TypeInfo*> interfaces;
    // Runs from the type itself up to its root base, so an interface declared on the derived type
    // wins over an inherited one. For FirebaseService the list begins with IFirebaseService, then
    // ICoreService. Interfaces reached twice are listed twice, which does no harm as the first
    // match is taken.
    for (const TypeInfo* type = &implementation; type != nullptr; type = type->BaseType())
        CollectInterfaces(*type, interfaces);
    for (const TypeInfo* candidate : interfaces) {
        if (ServiceDeclarations::IsIdentifyingType(*candidate)) return candidate;
    }
    return &implementation;
}

}  // namespace

TypeCoreServiceInitializer::TypeCoreServiceInitializer(const TypeInfo& serviceType)
    : serviceType(&serviceType), identifyingType(IdentifyingTypeOf(serviceType))
{
    // Both pointers are already set at this point. Only the address of the type is kept, so the
    // TypeInfo must outlive this object.
    ReadDependencyLists();
}

std::string TypeCoreServiceInitializer::KindName() const
{
    return "Halvern.Initialization.TypeCoreServiceInitializer";
}

}  // namespace Halvern::Initialization
