#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a time-span field: the editor shows and reads it in this format. Editor data: held for the inspector, read by
/// nothing at run time.
class TimeSpanFormatAttribute : public Attribute {
public:
    TimeSpanFormatAttribute() = default;
    /// Declare the settings.
    explicit TimeSpanFormatAttribute(std::string format) : Format(std::move(format)) {}

    std::string Format = "c";  ///< The time-span format text.
};

}  // namespace Halvern
