/*
 * Keeps the types that can be looked up by name. Every entry goes through Index, which appends the
 * type to one ordered list and files it under its full name and its module-qualified name. The
 * constructor enters the built-in types, so they claim their names before any later caller can.
 * Types that cannot be named yet wait in a deferred list until RetryDeferred manages to name them.
 * Former names go to a separate map, which the two Find methods do not consult.
 */
#include "framework/core/reflection/internal/Registry.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "framework/core/Log.h"
#include "framework/core/reflection/Array.h"
#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/core/reflection/TypeOf.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::internal {

namespace {
constexpr const char* kPlatformModule = "mscorlib";
}  // namespace

Registry& Registry::Instance()
{
    static Registry* registry = new Registry();  // never destroyed: worker threads may look types up at exit
    return *registry;
}

Registry::Registry()
{
    IndexBuiltins();
}

void Registry::IndexBuiltins()
{
    modules.insert(kPlatformModule);
    for (TypeInfo* type :
         {&Describe<Object>::Get(), &Describe<void>::Get(), &Describe<bool>::Get(), &Describe<char16_t>::Get(),
          &Describe<std::int8_t>::Get(), &Describe<std::uint8_t>::Get(), &Describe<std::int16_t>::Get(),
          &Describe<std::uint16_t>::Get(), &Describe<std::int32_t>::Get(), &Describe<std::uint32_t>::Get(),
          &Describe<std::int64_t>::Get(), &Describe<std::uint64_t>::Get(), &Describe<float>::Get(),
          &Describe<double>::Get(), &Describe<std::string>::Get(), &Describe<Engine::DateTime>::Get(),
          &Describe<Engine::TimeSpan>::Get()}) {
        Index(*type);
    }
    // The open definitions, then what reading a general object from JSON makes: an array of objects and a
    // dictionary of objects by text.
    TypeInfo& list = Describe<std::vector<Value>>::Get();
    TypeInfo& dictionary = Describe<std::map<std::string, Value>>::Get();
    TypeInfo& optional = Describe<std::optional<std::int32_t>>::Get();
    // Definitions go in before the constructed list and dictionary, so they precede them in
    // allTypes. For the optional, only the definition is entered here, not the instantiation used
    // to reach it.
    for (const TypeInfo* definition :
         {list.GenericDefinition(), dictionary.GenericDefinition(), optional.GenericDefinition()}) {
        Index(const_cast<TypeInfo&>(*definition));
    }
    Index(Describe<Array<Value>>::Get());
    Index(list);
    Index(dictionary);
}

bool Registry::AddModule(const std::string& module)
{
    return modules.insert(module).second;
}

bool Registry::HasModule(std::string_view module) const
{
    return modules.find(module) != modules.end();
}

// The names must already be in the type's data, which is why RetryDeferred calls TryName first.
void Registry::Index(TypeInfo& type)
{
    TypeData& data = TypeInfoAccess::Data(type);
    if (data.registered) return;
    data.registered = true;
    allTypes.push_back(&type);
    // Two modules may each have a type "A.B": the second is left out of this index without a
    // message, but is still found by its qualified name.
    byFullName.try_emplace(data.fullName, &type);
    if (!byQualifiedName.try_emplace(data.qualifiedName, &type).second) {
        HALVERN_LOG.ErrorFormat("Type name '{0}' is registered twice in module '{1}'; the first registration keeps it.",
                                data.fullName, data.module);
    }
    for (const FormerlyKnownAsAttribute* former : type.GetAttributes<FormerlyKnownAsAttribute>())
        AddFormerName(former->PreviousName, data.qualifiedName);
}

void Registry::Defer(TypeInfo& type)
{
    if (std::find(deferred.begin(), deferred.end(), &type) == deferred.end()) deferred.push_back(&type);
}

void Registry::RetryDeferred()
{
    std::vector<TypeInfo*> waiting;
    // Swapping empties the member first, so putting a type back does not grow the vector being
    // looped over. Each waiting type gets one try per call.
    waiting.swap(deferred);
    for (TypeInfo* type : waiting) {
        if (type->IsRegistered()) continue;
        if (TypeInfoAccess::TryName(*type)) {
            Index(*type);
        } else {
            deferred.push_back(type);
        }
    }
}

void Registry::AddFormerName(const std::string& previousName, const std::string& currentName)
{
    // Repeating the same pair is silent; only a different current name for a taken previous name
    // is logged.
    auto [entry, added] = formerNames.try_emplace(previousName, currentName);
    if (!added && entry->second != currentName) {
        HALVERN_LOG.ErrorFormat("Former type name '{0}' is claimed by '{1}' and by '{2}'; '{1}' keeps it.",
                                previousName, entry->second, currentName);
    }
}

const TypeInfo* Registry::FindByFullName(std::string_view fullName) const
{
    auto found = byFullName.find(fullName);
    return found == byFullName.end() ? nullptr : found->second;
}

const TypeInfo* Registry::FindQualified(std::string_view fullName, std::string_view module) const
{
    std::string qualified;
    qualified.reserve(fullName.size() + module.size() + 2);
    // "A.B" and "Core" give the key "A.B, Core"; the 2 reserved above covers the comma and space.
    // The match is exact, so stray spaces in either argument give null.
    qualified.append(fullName).append(", ").append(module);
    auto found = byQualifiedName.find(qualified);
    return found == byQualifiedName.end() ? nullptr : found->second;
}

}  // namespace Halvern::internal
