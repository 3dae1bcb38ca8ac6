#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern::Serialization::Json {

/// Field marker: the field's key in JSON is `Alias` instead of its name, when writing and when reading.
/// `FieldInfo::Alias()` reads it.
class SerializeToJsonAsAttribute : public ::Halvern::Attribute {
public:
    explicit SerializeToJsonAsAttribute(std::string alias) : Alias(std::move(alias)) {}

    std::string Alias;  ///< The key written and read instead of the field name.
};

}  // namespace Halvern::Serialization::Json
