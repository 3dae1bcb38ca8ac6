#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// Field marker (the engine's serialize-field marker): a non-public field takes part in serialization.
class SerializeFieldAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern
