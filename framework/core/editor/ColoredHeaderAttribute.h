#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a field: the editor shows a coloured header above it. Editor data: held for the inspector, read by nothing at run
/// time.
class ColoredHeaderAttribute : public Attribute {
public:
    ColoredHeaderAttribute() = default;
    /// Declare the settings.
    ColoredHeaderAttribute(std::string header, std::string color) : Header(std::move(header)), Color(std::move(color))
    {
    }

    std::string Header;             ///< The header's text.
    std::string Color = "#FFFFFF";  ///< The header's colour as "#RRGGBB".
};

}  // namespace Halvern
