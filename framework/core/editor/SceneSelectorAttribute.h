#pragma once

#include "framework/core/editor/SelectorAttribute.h"

namespace Halvern {

/// On a text field: the editor offers the names of the build's scenes. Editor data: held for the inspector, read by
/// nothing at run time.
class SceneSelectorAttribute : public SelectorAttribute {
public:
};

}  // namespace Halvern
