#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/PropertyTree.h"

namespace Halvern::Serialization::Json {

/// The entry point of the framework's JSON support: text to property tree and back, and the text helpers.
///
/// Text is UTF-8. Reading always goes through a `PropertyTree` (see `JsonParser` for the format's rules); the
/// object writer and reader join this facade as further static members. Pure functions: any thread.
class Json {
public:
    Json() = delete;

    /// Return the tree parsed from JSON text (an empty tree for empty text). Throws
    /// `InvalidJsonFormatException` for malformed text.
    [[nodiscard]] static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view text);
    /// Return the JSON text of a tree: compact, or laid out by `JsonUtility::PrettyPrintJson` when asked.
    [[nodiscard]] static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);

    /// Return the text escaped for the inside of a JSON string (empty text gives empty text): `\"`, `\\`, the
    /// short escapes \b \t \n \f \r, "\u" with four lower-case hex digits for the other control and invisible
    /// characters; everything else, "/" and supplementary characters included, copied.
    [[nodiscard]] static std::string Escape(std::string_view text);
    /// Return the text between double quotes, unchanged inside.
    [[nodiscard]] static std::string Enquote(std::string_view text);
};

}  // namespace Halvern::Serialization::Json
