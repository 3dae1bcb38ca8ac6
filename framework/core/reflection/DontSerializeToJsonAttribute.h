#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Serialization::Json {

/// Field marker: the field never takes part in JSON.
class DontSerializeToJsonAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern::Serialization::Json
