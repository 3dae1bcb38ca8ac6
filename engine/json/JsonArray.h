#pragma once

#include "engine/json/KindedJsonNode.h"

namespace Engine {

/// A JSON node that holds an array, or null.
using JsonArray = KindedJsonNode<JsonNode::value_t::array>;

}  // namespace Engine
