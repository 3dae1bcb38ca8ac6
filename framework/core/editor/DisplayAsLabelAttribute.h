#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a field: the editor shows its value as a plain label. Editor data: held for the inspector, read by nothing at run
/// time.
class DisplayAsLabelAttribute : public Attribute {
public:
};

}  // namespace Halvern
