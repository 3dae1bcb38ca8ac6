#pragma once

#include "engine/json/KindedJsonNode.h"

namespace Engine {

/// A JSON node that holds an object, or null.
using JsonObject = KindedJsonNode<JsonNode::value_t::object>;

}  // namespace Engine
