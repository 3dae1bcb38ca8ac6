/*
 * Stores the children of parsed documents in memory owned by the document. ParsedDocument hands
 * out room from growing blocks and takes over long value lists whole; ParsedChildren only points
 * into that memory, but runs the destructors of its trees. The document must therefore outlive the
 * children that point into it.
 */
#include "framework/core/internal/ParsedChildren.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "framework/core/PropertyTree.h"

namespace Halvern::internal {

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kFirstBlockBytes = 1024;
constexpr std::size_t kLargestBlockBytes = 64 * 1024;

}  // namespace

std::span<const ParsedValue> ParsedDocument::Keep(GrowingArray<ParsedValue>& values)
{
    if (values.empty()) return {};
    if (values.size() >= kTakeOverCount) {
        values.shrink_to_fit();  // in place: a large block shrinks without a copy
        // Moving the array hands over its heap block, so the elements stay where they are. The
        // caller's array is left empty here, whereas the copying path below leaves it filled.
        lists.push_back(std::move(values));
        const GrowingArray<ParsedValue>& kept = lists.back();
        return std::span<const ParsedValue>(kept.begin(), kept.size());
    }
    auto* room = static_cast<ParsedValue*>(Allocate(values.size() * sizeof(ParsedValue)));
    std::memcpy(room, values.begin(), values.size() * sizeof(ParsedValue));
    return std::span<const ParsedValue>(room, values.size());
}

// The room is raw: the caller constructs the trees in it, and ParsedChildren::Reset later destroys
// them without freeing the memory.
ParsedTree* ParsedDocument::RoomForTrees(std::size_t count)
{
    return static_cast<ParsedTree*>(Allocate(count * sizeof(ParsedTree)));
}

void* ParsedDocument::Allocate(std::size_t bytes)
{
    if (bytes > static_cast<std::size_t>(-1) - kAlignment) throw std::bad_alloc();
    // Rounds up to a multiple of the alignment, so the next piece starts aligned too: with an
    // alignment of 16, 20 bytes become 32. The check above keeps the addition from overflowing.
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    if (bytes > freeBytes) {
        // Blocks grow with the document, so a small one takes little room and a large one few blocks.
        const std::size_t size = std::max(bytes, std::clamp(allocated, kFirstBlockBytes, kLargestBlockBytes));
        // For small requests the blocks measure 1024, 1024, 2048, 4096 bytes and so on up to 64
        // KiB; a larger request gets a block of its own size. What was left in the previous block
        // is not used again.
        blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        free = blocks.back().get();
        freeBytes = size;
        allocated += size;
    }
    void* room = free;
    free += bytes;
    freeBytes -= bytes;
    return room;
}

ParsedChildren& ParsedChildren::operator=(ParsedChildren&& other) noexcept
{
    if (this != &other) {
        Reset();
        document = std::exchange(other.document, nullptr);
        values = std::exchange(other.values, nullptr);
        trees = std::exchange(other.trees, nullptr);
        valueCount = std::exchange(other.valueCount, 0);
        treeCount = std::exchange(other.treeCount, 0);
        positional = other.positional;
    }
    return *this;
}

void ParsedChildren::Set(const ParsedDocument* from, std::span<const ParsedValue> valueList,
                         std::span<ParsedTree> treeList, bool byIndex)
{
    // Destroys the trees held so far, so the new list must not be the one already held.
    Reset();
    document = from;
    values = valueList.data();
    valueCount = static_cast<std::uint32_t>(valueList.size());
    trees = treeList.data();
    treeCount = static_cast<std::uint32_t>(treeList.size());
    positional = byIndex;
}

void ParsedChildren::Reset()
{
    std::destroy(trees, trees + treeCount);
    trees = nullptr;
    treeCount = 0;
    values = nullptr;
    valueCount = 0;
    document = nullptr;
}

}  // namespace Halvern::internal
