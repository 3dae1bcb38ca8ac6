/*
 * Builds a request body from JSON text, keeping it twice: as a string and as a byte copy.
 */
#include "framework/core/json/JsonPayload.h"

#include <utility>

namespace Halvern::Serialization::Json {

// The bytes are read through `this->payload` because the parameter of that name has already been
// moved from.
JsonPayload::JsonPayload(std::string payload)
    : payload(std::move(payload)), binaryData(this->payload.begin(), this->payload.end())
{
}

JsonPayload JsonPayload::CreatePostFromObject(const Value& value, const TypeInfo& type)
{
    return JsonPayload(JsonSerializer::Serialize(value, type));
}

}  // namespace Halvern::Serialization::Json
