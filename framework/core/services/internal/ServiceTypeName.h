#pragma once

#include <string>
#include <typeinfo>

#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeInfo.h"

namespace Halvern::internal {

/// Return the full name of a service's dynamic type for log lines; the C++ name when it was never registered.
inline std::string ServiceTypeName(const Object& service)
{
    const std::string& fullName = service.GetTypeInfo().FullName();
    return fullName.empty() ? std::string(typeid(service).name()) : fullName;
}

}  // namespace Halvern::internal
