#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// Field marker (the standard not-serialized marker): a public field does not take part in serialization.
class NonSerializedAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern
