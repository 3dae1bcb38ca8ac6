#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a text field: the editor offers the entries of a content list. Editor data: held for the inspector, read by
/// nothing at run time.
class SelectFromContentAttribute : public Attribute {
public:
    SelectFromContentAttribute() = default;
    /// Declare the settings.
    explicit SelectFromContentAttribute(std::string contentPath) : ContentPath(std::move(contentPath)) {}

    std::string ContentPath;  ///< The content list's path.
};

}  // namespace Halvern
