#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Serialization::Json {

/// Field or enumeration type marker: numbers, characters, booleans and enumerations are written as quoted text,
/// enumerations by name.
class SerializeToJsonAsStringAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern::Serialization::Json
