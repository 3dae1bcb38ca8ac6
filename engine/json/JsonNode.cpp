#include "engine/json/JsonNode.h"

namespace Engine {

std::optional<JsonNode> ParseJson(std::string_view text)
{
    JsonNode node = JsonNode::parse(text.begin(), text.end(), nullptr, false);
    if (node.is_discarded()) return std::nullopt;
    return node;
}

std::string JsonText(const JsonNode& node)
{
    // The writer prints a non-finite number as null by itself; replacing keeps ill-formed text from throwing.
    return node.dump(-1, ' ', false, JsonNode::error_handler_t::replace);
}

}  // namespace Engine
