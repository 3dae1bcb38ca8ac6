#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Config {

/// Field marker: the field is skipped when configuration is written (the configuration module passes this marker to the
/// JSON writer's excluded list).
class DontSerializeToConfigAttribute : public ::Halvern::Attribute {};

}  // namespace Halvern::Config
