#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// JSON nodes
// ==========
//
// The dynamic JSON tree of the game: `JsonNode` is a node of any kind (null, boolean, number, text, array or
// object) that keeps the keys of an object in insertion order, as the original's tree did, so written text follows
// the order in which the game built it. `JsonObject` and `JsonArray` are nodes known to be of one kind.
//
// `ParseJson` and `JsonText` are the two ways across the text boundary; neither throws.

/// A JSON node of any kind; object keys keep their insertion order.
using JsonNode = nlohmann::ordered_json;

/// Return the node that `text` holds, or none when the text is not one JSON value (trailing text, ill-formed
/// UTF-8 in a string and the empty text included). Never throws.
[[nodiscard]] std::optional<JsonNode> ParseJson(std::string_view text);

/// Return the compact JSON text of `node` (no white space between tokens). Ill-formed UTF-8 in a string is written
/// as U+FFFD, and a number that is not finite as null, so the text always reads back. Never throws.
[[nodiscard]] std::string JsonText(const JsonNode& node);

}  // namespace Engine
