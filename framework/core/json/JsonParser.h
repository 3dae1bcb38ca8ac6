#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/PropertyTree.h"

namespace Halvern::Serialization::Json {

/// JSON text to property tree and back.
///
/// Parsing keeps every value as text that remembers its kind (string, number, boolean, null); objects and arrays
/// become sub-trees, an array's elements keyed "0", "1", ... in a tree with sequential layout. The trees it makes
/// hold their children compactly, as spans of one copy of the text, and turn them into `JsonProperty` objects the
/// first time the tree's own API needs them (see `PropertyTree`); writing and typed reading never do.
///
/// The parser is lenient where the configuration files of old were, and keeps what they got, but says so: an
/// unquoted value that is no number, boolean or null is logged as an error and kept as text, and each place where
/// the text is malformed and something is dropped or reshaped is logged as an error with its byte offset and an
/// excerpt ("JSON error at '3' '[1 true]': ..."): text after a complete value up to the next ',' or closing
/// bracket (`[1 true]` gives `[1]`), a value cut off by a bracket (`[3[4]]` gives `[[4]]`), a key with no ':' and
/// value (`{"a" "b"}` gives `{}`), an object or array where a key was expected, which takes the place of the one
/// around it (`{"a":{"x":1} {"y":2}}` gives `{"y":2}`), a ',' before an array's first element (`[,1]` leaves index
/// 0 empty), and text that ends inside a value at the top level. Text after the outermost value is ignored. A
/// repeated key keeps the last value or sub-tree. Malformed text raises `InvalidJsonFormatException` with the
/// position (a byte offset) and an excerpt of the text: a ':' with no key before it, a quote inside an unquoted
/// value, a character where neither a key nor a value may start, a bad escape or "\u" code, nesting deeper than
/// `kMaxDepth`, text that ends inside an object, an array or a string, and texts beyond the sizes the compact form
/// holds (4 GiB of keys and values, 512 MiB in one value).
///
/// Text is UTF-8. Each ill-formed sequence in a key or a value becomes U+FFFD, one for each maximal ill-formed part
/// as Unicode recommends, so the tree holds what the writer writes and a text read, written and read again gives
/// the same tree. "\u" escapes give code points: a surrogate pair is combined into one, a lone surrogate becomes
/// U+FFFD. Parsing and writing are pure functions of their input: any thread may call them, so long as no other
/// thread changes the tree being written.
class JsonParser {
public:
    JsonParser() = delete;

    static constexpr int kMaxDepth = 256;  ///< Objects and arrays nested deeper than this are refused.

    /// Return the tree of the first JSON object or array in the text; an empty tree for text without one.
    /// Throws `InvalidJsonFormatException` for malformed text.
    [[nodiscard]] static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text);
    /// Parse from byte offset `start` and set `end` to the offset where the tree ended (its closing bracket, or the
    /// text's size). When the character before `start` is "[", the text there is read as the elements of an array.
    /// Throws `InvalidJsonFormatException` for malformed text.
    [[nodiscard]] static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text, std::size_t start,
                                                                               std::size_t& end);

    /// Return the compact JSON text of a tree: "[...]" for sequential layout, else "{...}"; values before
    /// sub-trees, each in insertion order. Values are written quoted and escaped, except a `JsonProperty` whose
    /// `EnquoteValue` is false, which is written as it is (so an array mixing values and objects comes back with
    /// its values first).
    [[nodiscard]] static std::string GetJsonFromPropertyTree(const PropertyTree& tree);

private:
    class Reader;

    static void WriteTree(const PropertyTree& tree, std::string& out);
};

}  // namespace Halvern::Serialization::Json
