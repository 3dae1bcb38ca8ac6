/*
 * Gives a bare Object the general object descriptor; records override this through HALVERN_OBJECT.
 */
#include "framework/core/reflection/Object.h"

namespace Halvern {

const TypeInfo& Object::GetTypeInfo() const
{
    return internal::TypeInfoAccess::GeneralObject();
}

}  // namespace Halvern
