/*
 * Parses the text and checks its top value before the mapper writes any field, so a throw leaves
 * the record untouched.
 */
#include "engine/json/JsonUtility.h"

#include <optional>

namespace Engine {

JsonNode JsonUtility::ParseObject(std::string_view text)
{
    std::optional<JsonNode> node = ParseJson(text);
    if (!node) throw JsonMappingError("JSON parse error: the text is not JSON");
    if (!node->is_object()) throw JsonMappingError("JSON parse error: the text is not a JSON object");
    return std::move(*node);
}

}  // namespace Engine
