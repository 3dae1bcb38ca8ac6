#pragma once

#include <string>
#include <utility>

#include "framework/core/editor/SelectorAttribute.h"

namespace Halvern {

/// On a text field: the editor offers the full names of the types derived from a base type. Editor data: held for the
/// inspector, read by nothing at run time.
class TypeSelectorAttribute : public SelectorAttribute {
public:
    TypeSelectorAttribute() = default;
    /// Declare the settings.
    explicit TypeSelectorAttribute(std::string baseTypeName) : BaseTypeName(std::move(baseTypeName)) {}

    std::string BaseTypeName;      ///< Full name of the base type.
    bool IncludeAbstract = false;  ///< Whether abstract types are offered too.
};

}  // namespace Halvern
