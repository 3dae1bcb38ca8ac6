#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/editor/SelectorAttribute.h"

namespace Halvern {

/// On a text field: the editor offers the values of one field across several configuration paths. Editor data: held for
/// the inspector, read by nothing at run time.
class ConfigsMultipleValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigsMultipleValueSelectorAttribute() = default;
    /// Declare the settings.
    ConfigsMultipleValueSelectorAttribute(std::vector<std::string> paths, std::string fieldName)
        : Paths(std::move(paths)), FieldName(std::move(fieldName))
    {
    }

    std::vector<std::string> Paths;  ///< The configuration paths whose entries are offered.
    std::string FieldName;           ///< The field of each entry whose value is offered.
};

}  // namespace Halvern
