/*
 * Serializes a value once and keeps the JSON as both text and bytes.
 */
#include "framework/core/json/JsonHttpContent.h"

#include <utility>

namespace Halvern::Serialization::Json {

JsonHttpContent::JsonHttpContent(const Value& value, const TypeInfo& type)
    : JsonHttpContent(JsonSerializer::Serialize(value, type), FromJson{})
{
}

// `text` is declared before `bytes`, so it is already filled when `bytes` copies from it.
JsonHttpContent::JsonHttpContent(std::string json, FromJson) : text(std::move(json)), bytes(text.begin(), text.end()) {}

}  // namespace Halvern::Serialization::Json
