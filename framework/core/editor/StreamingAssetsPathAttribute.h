#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a text field: the field holds a path inside the streaming assets; the editor offers a picker there. Editor data:
/// held for the inspector, read by nothing at run time.
class StreamingAssetsPathAttribute : public Attribute {
public:
};

}  // namespace Halvern
