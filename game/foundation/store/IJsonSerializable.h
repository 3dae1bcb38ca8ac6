#pragma once

#include "engine/json/JsonNode.h"

namespace Game {

/// Something that writes its state into a JSON node and reads it back from one.
class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;

    /// Return the state as a JSON node.
    [[nodiscard]] virtual Engine::JsonNode SerializeJSON() = 0;
    /// Take the state from a node that `SerializeJSON` wrote.
    virtual void DeserializeJSON(const Engine::JsonNode& node) = 0;
};

}  // namespace Game
