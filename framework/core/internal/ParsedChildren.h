#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/internal/GrowingArray.h"
#include "framework/core/json/JsonObjectType.h"

namespace Halvern {
class PropertyTree;
}

namespace Halvern::internal {

/// A stretch of a parsed document's text: `length` bytes from `offset`.
struct TextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

/// A value child as the JSON parser left it: its key and its decoded text in the document's text, and its kind.
/// The children of an array carry their element index in `key.offset` (and no key text). Sixteen bytes: the kind
/// shares a word with the text's length, which caps one value at `kMaxTextLength` bytes.
struct ParsedValue {
    static constexpr std::uint32_t kMaxTextLength = (1u << 29) - 1;  ///< Longest value text, in bytes.

    TextSpan key;
    std::uint32_t textOffset = 0;
    std::uint32_t lengthAndKind = 0;  ///< The text's length in the low 29 bits, the kind in the top 3.

    /// Make a value child; `text.length` is at most `kMaxTextLength`.
    static ParsedValue Of(TextSpan key, TextSpan text, Serialization::Json::JsonObjectType kind)
    {
        return ParsedValue{key, text.offset, text.length | (static_cast<std::uint32_t>(kind) << 29)};
    }
    /// Return where the text is.
    [[nodiscard]] TextSpan Text() const { return TextSpan{textOffset, lengthAndKind & kMaxTextLength}; }
    /// Return the kind of JSON value.
    [[nodiscard]] Serialization::Json::JsonObjectType Kind() const
    {
        return static_cast<Serialization::Json::JsonObjectType>(lengthAndKind >> 29);
    }
};

/// A sub-tree child as the JSON parser left it.
struct ParsedTree {
    TextSpan key;  ///< As for `ParsedValue`.
    std::shared_ptr<PropertyTree> tree;
};

/// The children of a node in the form the JSON parser makes them, before anyone asks for their property objects.
///
/// A parsed document keeps every key and value text in one buffer that its nodes share, and each node lists its
/// children as spans of it: no property object, key string or hash index per child. The tree makes the usual
/// (key, property) lists from this on the first use that needs them (`PropertyTree::Expand`); the writer and the
/// typed reader work from it directly. Within one list keys differ (the parser has applied "the last one wins"),
/// and an array's element indices ascend.
struct ParsedChildren {
    std::shared_ptr<const std::string> text;  ///< The document's decoded texts; null when the node is not as parsed.
    GrowingArray<ParsedValue> values;         ///< In insertion order.
    std::vector<ParsedTree> trees;            ///< In insertion order.
    bool positional = false;                  ///< Children keyed by element index (an array), not by text.

    /// Return whether the node is still as parsed.
    [[nodiscard]] bool Active() const { return static_cast<bool>(text); }
    /// Return the text of a span.
    [[nodiscard]] std::string_view Text(TextSpan span) const
    {
        return std::string_view(text->data() + span.offset, span.length);
    }
};

}  // namespace Halvern::internal
