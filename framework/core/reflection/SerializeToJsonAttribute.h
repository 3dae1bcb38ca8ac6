#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Serialization::Json {

/// Field marker: a non-public field takes part in JSON; a public field that also carries `NonSerializedAttribute` takes
/// part again.
class SerializeToJsonAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern::Serialization::Json
