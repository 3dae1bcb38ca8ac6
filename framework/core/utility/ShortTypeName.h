#pragma once

#include <string>
#include <typeinfo>

namespace Halvern::Utility {

/// Return a C++ type's name without its namespaces ("Card" for `Game::Card`, "List<int>" for a template), as the
/// original's short type name reads in messages. Any thread.
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

}  // namespace Halvern::Utility
