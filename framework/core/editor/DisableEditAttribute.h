#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a field: the editor shows it read-only. Editor data: held for the inspector, read by nothing at run time.
class DisableEditAttribute : public Attribute {
public:
};

}  // namespace Halvern
