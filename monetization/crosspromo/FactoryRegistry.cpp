/*
 * Keeps three lists of named factories and makes waterfall sources by name. The lists are filled
 * from the type registry or one entry at a time through the Add methods, and nothing is created
 * until a factory is called. A class that implements two of the interfaces gets an entry in both
 * lists.
 */
#include "monetization/crosspromo/FactoryRegistry.h"

#include <utility>

#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern::CrossPromo {

namespace {

// Every registered concrete class that implements I, as a factory that makes it through the type registry.
template <class I>
std::vector<FactoryRegistry::Named<I>> RegisteredFactories()
{
    std::vector<FactoryRegistry::Named<I>> factories;
    for (const TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(TypeOf<I>())) {
        // The factory captures the bare type pointer, so the type's entry must stay valid as long
        // as the registry or a copy of it is in use. The cast gives null when the instance does
        // not implement I.
        factories.push_back({type->FullName(), [type]() -> std::shared_ptr<I> {
                                 return std::dynamic_pointer_cast<I>(Utility::ReflectionUtility::CreateInstance(type));
                             }});
    }
    return factories;
}

}  // namespace

FactoryRegistry FactoryRegistry::FromTypeRegistry()
{
    FactoryRegistry registry;
    registry.sources = RegisteredFactories<IWaterfallsSource>();
    registry.impressionTargets = RegisteredFactories<IImpressionTarget>();
    registry.clickTargets = RegisteredFactories<IClickTarget>();
    return registry;
}

void FactoryRegistry::AddWaterfallsSource(std::string fullName,
                                          std::function<std::shared_ptr<IWaterfallsSource>()> create)
{
    sources.push_back({std::move(fullName), std::move(create)});
}

void FactoryRegistry::AddImpressionTarget(std::string fullName,
                                          std::function<std::shared_ptr<IImpressionTarget>()> create)
{
    impressionTargets.push_back({std::move(fullName), std::move(create)});
}

void FactoryRegistry::AddClickTarget(std::string fullName, std::function<std::shared_ptr<IClickTarget>()> create)
{
    clickTargets.push_back({std::move(fullName), std::move(create)});
}

std::shared_ptr<IWaterfallsSource> FactoryRegistry::CreateWaterfallsSource(std::string_view fullName) const
{
    for (const Named<IWaterfallsSource>& source : sources) {
        // The first match decides, even when its factory is empty or returns null: a later entry
        // of the same name is not tried, since the Add methods accept duplicates.
        if (source.fullName == fullName) return source.create ? source.create() : nullptr;
    }
    return nullptr;
}

}  // namespace Halvern::CrossPromo
