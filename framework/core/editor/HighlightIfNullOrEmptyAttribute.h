#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a field: the editor highlights it while it is null or empty. Editor data: held for the inspector, read by nothing
/// at run time.
class HighlightIfNullOrEmptyAttribute : public Attribute {
public:
};

}  // namespace Halvern
