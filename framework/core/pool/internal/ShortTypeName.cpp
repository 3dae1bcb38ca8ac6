/*
 * Demangles a runtime type's name and cuts off its namespaces; a name that can't be demangled is
 * used as it stands.
 */
#include "framework/core/pool/internal/ShortTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Halvern::internal {

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The last "::" outside template arguments starts the short name.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // In `A::B<C::D>` the first pair sets start to 3; the second sits at depth 1 and is
        // skipped, leaving `B<C::D>`.
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace Halvern::internal
