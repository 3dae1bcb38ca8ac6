/*
 * Builds text values that carry their JSON kind; quoting is derived from the kind once, at
 * construction, so only a `String` starts out quoted.
 */
#include "framework/core/json/JsonProperty.h"

#include <utility>

namespace Halvern::Serialization::Json {

JsonProperty::JsonProperty(std::string value) : JsonProperty(std::move(value), JsonObjectType::String) {}

JsonProperty::JsonProperty(std::string value, JsonObjectType type)
    : SmartProperty<std::string>(std::move(value)), objectType(type), enquoteValue(type == JsonObjectType::String)
{
}

}  // namespace Halvern::Serialization::Json
