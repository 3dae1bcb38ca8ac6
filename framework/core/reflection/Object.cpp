#include "framework/core/reflection/Object.h"

namespace Halvern {

const TypeInfo& Object::GetTypeInfo() const
{
    return detail::TypeInfoAccess::GeneralObject();
}

}  // namespace Halvern
