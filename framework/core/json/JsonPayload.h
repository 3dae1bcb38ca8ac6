#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json/JsonSerializer.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::Serialization::Json {

/// A JSON request body: the text and its UTF-8 bytes, posted by default. Made from an object by
/// `CreatePostFromObject`; a plain value, copied freely.
class JsonPayload {
public:
    /// Make an empty payload ("" and no bytes).
    JsonPayload() = default;
    /// Make a payload holding `payload` as it is.
    explicit JsonPayload(std::string payload);

    /// Return a payload holding the compact JSON text of `value` declared as `type`.
    [[nodiscard]] static JsonPayload CreatePostFromObject(const Value& value, const TypeInfo& type);
    /// Return a payload holding the compact JSON text of a typed value.
    template <class T>
    [[nodiscard]] static JsonPayload CreatePostFromObject(const T& value)
    {
        return JsonPayload(JsonSerializer::Serialize(value));
    }

    /// Return the JSON text.
    [[nodiscard]] const std::string& Payload() const { return payload; }
    /// Return the text's UTF-8 bytes, the body as sent.
    [[nodiscard]] const std::vector<std::uint8_t>& BinaryData() const { return binaryData; }
    /// Return the media type of the body: "application/json".
    [[nodiscard]] static std::string_view ContentType() { return "application/json"; }
    /// Return the request method used when the caller names none: "POST".
    [[nodiscard]] static std::string_view DefaultMethod() { return "POST"; }
    /// Return whether the payload goes into the URI instead of the body: never for JSON.
    [[nodiscard]] static bool AttachToUri() { return false; }

private:
    std::string payload;
    std::vector<std::uint8_t> binaryData;
};

}  // namespace Halvern::Serialization::Json
