#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a list field: how the editor draws the list. Editor data: held for the inspector, read by nothing at run time.
class ListDrawerConfigurationAttribute : public Attribute {
public:
    bool Draggable = true;         ///< Whether entries can be reordered by dragging.
    bool ShowAddButton = true;     ///< Whether an add button is shown.
    bool ShowRemoveButton = true;  ///< Whether a remove button is shown.
};

}  // namespace Halvern
