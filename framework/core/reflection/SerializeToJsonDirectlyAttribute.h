#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Serialization::Json {

/// Collection type marker: the collection is written as an object of its fields instead of as an array.
class SerializeToJsonDirectlyAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern::Serialization::Json
