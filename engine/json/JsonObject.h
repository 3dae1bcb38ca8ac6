#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/json/JsonNode.h"

namespace Engine {

/// A JSON node that holds an object, or null where there is no object (what reading nothing gives). It is a
/// `JsonNode` in every other respect.
class JsonObject : public JsonNode {
public:
    /// Construct an empty object.
    JsonObject() : JsonNode(JsonNode::object()) {}
    /// Construct the null node.
    JsonObject(std::nullptr_t) : JsonNode(nullptr) {}  // NOLINT: implicit, like assigning null

    /// Return `node` as a `JsonObject` when it is an object or null; none for any other kind.
    [[nodiscard]] static std::optional<JsonObject> From(JsonNode node)
    {
        if (!node.is_object() && !node.is_null()) return std::nullopt;
        return JsonObject(std::move(node), 0);
    }

private:
    JsonObject(JsonNode node, int) : JsonNode(std::move(node)) {}
};

}  // namespace Engine
