#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/json/JsonNode.h"

namespace Engine {

/// A JSON node known to be of one kind (`JsonObject`, `JsonArray`), or null where there is none (what reading
/// nothing gives). It is a `JsonNode` in every other respect.
template <JsonNode::value_t Kind>
class KindedJsonNode : public JsonNode {
public:
    /// Construct an empty node of the kind.
    KindedJsonNode() : JsonNode(Kind) {}
    /// Construct the null node.
    KindedJsonNode(std::nullptr_t) : JsonNode(nullptr) {}  // NOLINT: implicit, like assigning null

    /// Return `node` as this kind when it is of the kind or null; none for any other kind.
    [[nodiscard]] static std::optional<KindedJsonNode> From(JsonNode node)
    {
        if (node.type() != Kind && !node.is_null()) return std::nullopt;
        return KindedJsonNode(std::move(node), 0);
    }

private:
    KindedJsonNode(JsonNode node, int) : JsonNode(std::move(node)) {}
};

}  // namespace Engine
