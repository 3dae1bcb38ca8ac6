#pragma once

#include <string>
#include <utility>

#include "framework/core/editor/SelectorAttribute.h"

namespace Halvern {

/// On a text field: the editor offers the values of a field of the configuration entries under `Path`. Editor data:
/// held for the inspector, read by nothing at run time.
class ConfigValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigValueSelectorAttribute() = default;
    /// Declare the settings.
    ConfigValueSelectorAttribute(std::string path, std::string fieldName)
        : Path(std::move(path)), FieldName(std::move(fieldName))
    {
    }

    std::string Path;       ///< The configuration path whose entries are offered.
    std::string FieldName;  ///< The field of each entry whose value is offered.
};

}  // namespace Halvern
