#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json/JsonSerializer.h"
#include "framework/core/reflection/Value.h"

namespace Halvern::Serialization::Json {

/// An HTTP request body made from an object: the UTF-8 bytes of its compact JSON text, with the media type
/// "application/json". The HTTP layer sends it as it is; our text is UTF-8 throughout, so no other encoding is
/// offered. A plain value, copied freely.
class JsonHttpContent {
public:
    /// Make the body of `value` declared as `type`.
    JsonHttpContent(const Value& value, const TypeInfo& type);
    /// Make the body of a typed value (a record by reference or shared pointer, a container, a scalar).
    template <class T>
    explicit JsonHttpContent(const T& value) : JsonHttpContent(JsonSerializer::Serialize(value), FromJson{})
    {
    }

    /// Return the JSON text.
    [[nodiscard]] const std::string& Text() const { return text; }
    /// Return the body: the text's UTF-8 bytes.
    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    /// Return the media type: "application/json".
    [[nodiscard]] static std::string_view MediaType() { return "application/json"; }
    /// Return the character set of the body: "utf-8".
    [[nodiscard]] static std::string_view CharSet() { return "utf-8"; }

private:
    struct FromJson {};
    JsonHttpContent(std::string json, FromJson);

    std::string text;
    std::vector<std::uint8_t> bytes;
};

}  // namespace Halvern::Serialization::Json
