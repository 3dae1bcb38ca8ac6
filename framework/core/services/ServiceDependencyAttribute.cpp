/*
 * Turns listed types into their full names, keeping order and length; where assertions are
 * compiled out, a null entry becomes an empty name instead of being dropped.
 */
#include "framework/core/services/ServiceDependencyAttribute.h"

#include <cassert>

namespace Halvern {

std::vector<std::string> ServiceDependencyAttribute::FullNamesOf(const std::vector<const TypeInfo*>& types)
{
    std::vector<std::string> names;
    names.reserve(types.size());
    for (const TypeInfo* type : types) {
        assert(type != nullptr && !type->FullName().empty() && "register a listed service type first");
        names.push_back(type != nullptr ? type->FullName() : std::string());
    }
    return names;
}

}  // namespace Halvern
