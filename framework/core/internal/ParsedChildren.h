#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

/// What the nodes of one parsed document share: its text and the room their child lists take.
///
/// The text is a copy of the document, which the keys and values that need no decoding are spans of, followed by
/// the texts that did need it. The child lists are carved from blocks the document owns, so a node costs no
/// allocation of its own for them; a long list is kept whole as the parser grew it. Filled while parsing, read-only
/// afterwards; it lives as long as any node of the document is still as parsed.
class ParsedDocument {
public:
    std::string text;  ///< The copy of the document's text, then the decoded texts.

    /// Return a copy of `values` that lives as long as the document; a long list is taken over, not copied.
    std::span<const ParsedValue> Keep(GrowingArray<ParsedValue>& values);
    /// Return room for `count` sub-tree children, not yet constructed, that lives as long as the document.
    ParsedTree* RoomForTrees(std::size_t count);
    /// Return `bytes` of room, aligned for any type, that lives as long as the document.
    void* Allocate(std::size_t bytes);

private:
    static constexpr std::size_t kTakeOverCount = 256;  // values a list needs to be taken over rather than copied

    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* free = nullptr;  // the unused rest of the last block
    std::size_t freeBytes = 0;
    std::size_t allocated = 0;  // bytes in all blocks, which sets the size of the next
    std::vector<GrowingArray<ParsedValue>> lists;
};

/// An allocator that takes room from a parsed document and gives none back: the parser makes the document's nodes
/// with it, so a node costs no allocation of its own and lies next to its neighbours. Each copy holds the document,
/// so a node keeps it alive as long as the node lives (its control block keeps the allocator).
template <class T>
class DocumentAllocator {
public:
    using value_type = T;

    explicit DocumentAllocator(std::shared_ptr<ParsedDocument> from) : document(std::move(from)) {}
    template <class U>
    DocumentAllocator(const DocumentAllocator<U>& other) : document(other.document)  // NOLINT: rebinding
    {
    }

    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(document->Allocate(count * sizeof(T))); }
    void deallocate(T*, std::size_t) noexcept {}  // the room goes with the document

    template <class U>
    bool operator==(const DocumentAllocator<U>& other) const
    {
        return document == other.document;
    }

private:
    template <class U>
    friend class DocumentAllocator;

    std::shared_ptr<ParsedDocument> document;
};

/// The children of a node in the form the JSON parser makes them, before anyone asks for their property objects.
///
/// A parsed document keeps every key and value text in one buffer that its nodes share, and each node lists its
/// children as spans of it: no property object, key string or hash index per child. The tree makes the usual
/// (key, property) lists from this on the first use that needs them (`PropertyTree::Expand`); the writer and the
/// typed reader work from it directly. Within one list keys differ (the parser has applied "the last one wins"),
/// and an array's element indices ascend. The sub-tree entries are owned here, their room by the document.
class ParsedChildren {
public:
    ParsedChildren() = default;
    ParsedChildren(const ParsedChildren&) = delete;
    ParsedChildren& operator=(const ParsedChildren&) = delete;
    ParsedChildren(ParsedChildren&& other) noexcept { *this = std::move(other); }
    ParsedChildren& operator=(ParsedChildren&& other) noexcept;
    ~ParsedChildren() { Reset(); }

    /// Start holding children of `from`; `treeList` is constructed in room from the document and owned here. The
    /// document is not held: the node these children belong to was made with a `DocumentAllocator` of it, which
    /// holds it, so the children may not move to another node's contents unless it is expanded first.
    void Set(const ParsedDocument* from, std::span<const ParsedValue> valueList, std::span<ParsedTree> treeList,
             bool byIndex);
    /// Drop the children; the node is no longer as parsed.
    void Reset();

    /// Return whether the node is still as parsed.
    [[nodiscard]] bool Active() const { return document != nullptr; }
    /// Return the value children, in insertion order.
    [[nodiscard]] std::span<const ParsedValue> Values() const { return {values, valueCount}; }
    /// Return the sub-tree children, in insertion order.
    [[nodiscard]] std::span<ParsedTree> Trees() const { return {trees, treeCount}; }
    /// Return whether the children are keyed by element index (an array), not by text.
    [[nodiscard]] bool Positional() const { return positional; }
    /// Return the text of a span.
    [[nodiscard]] std::string_view Text(TextSpan span) const
    {
        return std::string_view(document->text.data() + span.offset, span.length);
    }

private:
    const ParsedDocument* document = nullptr;  // held by the node's own allocation (see `Set`)
    const ParsedValue* values = nullptr;       // counts rather than spans: a parsed node is small
    ParsedTree* trees = nullptr;
    std::uint32_t valueCount = 0;
    std::uint32_t treeCount = 0;
    bool positional = false;
};

}  // namespace Halvern::internal
