#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a date-time field: the editor shows and reads it in this format. Editor data: held for the inspector, read by
/// nothing at run time.
class DateTimeFormatAttribute : public Attribute {
public:
    DateTimeFormatAttribute() = default;
    /// Declare the settings.
    explicit DateTimeFormatAttribute(std::string format) : Format(std::move(format)) {}

    std::string Format = "yyyy-MM-dd HH:mm:ss";  ///< The date-time format text.
};

}  // namespace Halvern
