/*
 * Forwards to the pool's internal helper, so both entry points give the same names.
 */
#include "framework/core/utility/ShortTypeName.h"

#include "framework/core/pool/internal/ShortTypeName.h"

namespace Halvern::Utility {

std::string ShortTypeName(const std::type_info& type)
{
    return Halvern::internal::ShortTypeName(type);
}

}  // namespace Halvern::Utility
