#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/json/JsonNode.h"

namespace Engine {

/// A JSON node that holds an array, or null where there is no array (what reading nothing gives). It is a
/// `JsonNode` in every other respect.
class JsonArray : public JsonNode {
public:
    /// Construct an empty array.
    JsonArray() : JsonNode(JsonNode::array()) {}
    /// Construct the null node.
    JsonArray(std::nullptr_t) : JsonNode(nullptr) {}  // NOLINT: implicit, like assigning null

    /// Return `node` as a `JsonArray` when it is an array or null; none for any other kind.
    [[nodiscard]] static std::optional<JsonArray> From(JsonNode node)
    {
        if (!node.is_array() && !node.is_null()) return std::nullopt;
        return JsonArray(std::move(node), 0);
    }

private:
    JsonArray(JsonNode node, int) : JsonNode(std::move(node)) {}
};

}  // namespace Engine
