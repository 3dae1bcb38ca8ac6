#pragma once

#include <string>
#include <typeinfo>

namespace Halvern::internal {

/// Return a C++ type's name without its namespaces ("Card" for `Game::Card`), for messages.
std::string ShortTypeName(const std::type_info& type);

}  // namespace Halvern::internal
