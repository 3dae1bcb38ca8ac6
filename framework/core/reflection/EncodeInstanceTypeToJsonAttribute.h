#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Serialization::Json {

/// Field or type marker: objects are written with their type tag. On a type it also holds for its subtypes (read it
/// with `GetAttribute<A>(true)`).
class EncodeInstanceTypeToJsonAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern::Serialization::Json
