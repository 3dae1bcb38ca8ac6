#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a text field: the field holds a folder path; the editor offers a folder picker. Editor data: held for the
/// inspector, read by nothing at run time.
class DirectoryPathAttribute : public Attribute {
public:
    DirectoryPathAttribute() = default;
    /// Declare the settings.
    explicit DirectoryPathAttribute(bool relativeToProject) : RelativeToProject(relativeToProject) {}

    bool RelativeToProject = true;  ///< Whether the picked path is stored relative to the project folder.
};

}  // namespace Halvern
