#pragma once

#include <string>
#include <utility>

#include "framework/core/editor/SelectorAttribute.h"

namespace Halvern {

/// On a text field: the editor offers values nested one level deeper than `ConfigValueSelectorAttribute` does. Editor
/// data: held for the inspector, read by nothing at run time.
class ConfigNestedValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigNestedValueSelectorAttribute() = default;
    /// Declare the settings.
    ConfigNestedValueSelectorAttribute(std::string path, std::string fieldName, std::string nestedFieldName)
        : Path(std::move(path)), FieldName(std::move(fieldName)), NestedFieldName(std::move(nestedFieldName))
    {
    }

    std::string Path;             ///< The configuration path whose entries are offered.
    std::string FieldName;        ///< The field of each entry that holds the nested entries.
    std::string NestedFieldName;  ///< The field of each nested entry whose value is offered.
};

}  // namespace Halvern
