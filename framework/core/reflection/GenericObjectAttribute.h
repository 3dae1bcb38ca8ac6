#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// Field marker: the field's JSON is written from the generic data of the configuration node being written, not from
/// the object.
class GenericObjectAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern
