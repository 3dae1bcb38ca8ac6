#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Halvern::internal {

/// Return the element index a key names when it is written the one way an index is: "0", or a digit 1-9 followed
/// by digits, no sign, space or leading zero, below 2^32; none for any other key.
[[nodiscard]] inline std::optional<std::size_t> CanonicalIndex(std::string_view key)
{
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key.front() == '0')) return std::nullopt;
    std::size_t index = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    if (index > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return index;
}

/// An insertion-ordered map from text keys to nullable handles (`std::shared_ptr`), for the children of a
/// property tree node.
///
/// Entries live in a vector in insertion order; iteration yields (key, handle) pairs in that order. Lookups take
/// one of three ways. While every key so far is an element index ("0", "1", ... as `CanonicalIndex` reads it)
/// greater than the one before, as in an array, a key is found by position: entry i is tried first, then a binary
/// search, and no index is kept. Otherwise lookups scan the vector while it is small and use a hash index once it
/// holds more than `kIndexThreshold` entries, so configuration nodes with thousands of children stay fast without
/// making every small node pay for an index. Removal leaves a hole (a null handle) that iteration skips; holes are
/// compacted away once they outnumber the live entries, so a long run of removals stays linear overall. A null
/// handle is never stored as a value. Adding or removing invalidates iterators, as with the standard containers.
template <class V>
class KeyedList {
public:
    using Entry = std::pair<std::string, V>;

    /// Forward iterator over the live entries.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        reference operator*() const { return *current; }
        pointer operator->() const { return current; }
        Iterator& operator++()
        {
            ++current;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.current == b.current; }

    private:
        friend class KeyedList;
        Iterator(const Entry* at, const Entry* end) : current(at), last(end) { SkipHoles(); }
        void SkipHoles()
        {
            while (current != last && !current->second)
                ++current;
        }
        const Entry* current = nullptr;
        const Entry* last = nullptr;
    };

    static constexpr std::size_t kIndexThreshold = 8;  ///< Entries (holes included) above which lookups hash.

    KeyedList() = default;
    KeyedList(KeyedList&&) noexcept = default;
    KeyedList& operator=(KeyedList&&) noexcept = default;

    [[nodiscard]] Iterator begin() const { return Iterator(entries.data(), entries.data() + entries.size()); }
    [[nodiscard]] Iterator end() const
    {
        return Iterator(entries.data() + entries.size(), entries.data() + entries.size());
    }
    /// Return the number of live entries.
    [[nodiscard]] std::size_t Size() const { return live; }
    /// Return whether there is no live entry.
    [[nodiscard]] bool Empty() const { return live == 0; }

    /// Return the handle stored under the key, or null.
    [[nodiscard]] V Get(std::string_view key) const
    {
        const std::size_t at = Find(key);
        return at == kNone ? V() : entries[at].second;
    }
    /// Return the stored handle under the key, or null when there is none; valid until the list changes.
    [[nodiscard]] const V* Lookup(std::string_view key) const
    {
        const std::size_t at = Find(key);
        return at == kNone ? nullptr : &entries[at].second;
    }
    /// Return whether the key has a live entry.
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != kNone; }

    /// Store `value` under `key`: an existing entry is replaced in place (keeping its position), otherwise the
    /// entry goes last. Return the handle that was replaced, or null.
    V Set(std::string key, V value)
    {
        const std::size_t at = Find(key);
        if (at != kNone) return std::exchange(entries[at].second, std::move(value));
        if (entries.capacity() == 0) entries.reserve(4);  // most nodes hold a few children: skip the 1, 2 steps
        Append(std::move(key), std::move(value));
        return V();
    }
    /// Store `value` under a key the list does not hold yet, last, without looking the key up first (for
    /// children whose keys are known to differ, as a parsed node's are).
    void AddNew(std::string key, V value) { Append(std::move(key), std::move(value)); }
    /// Make room for `count` entries in all.
    void Reserve(std::size_t count) { entries.reserve(count); }
    /// Remove the entry under the key; return its handle, or null when there was none.
    V Remove(std::string_view key)
    {
        const std::size_t at = Find(key);
        if (at == kNone) return V();
        V removed = std::move(entries[at].second);
        entries[at].second = V();
        if (index) index->erase(index->find(key));
        --live;
        const std::size_t holes = entries.size() - live;
        if (holes > kIndexThreshold && holes > live) Compact();
        return removed;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

    void Append(std::string key, V value)
    {
        if (positional) {
            const std::optional<std::size_t> position = CanonicalIndex(key);
            if (!position || (!entries.empty() && *position <= *CanonicalIndex(entries.back().first))) {
                positional = false;
            }
        }
        if (index) index->emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        ++live;
        if (!positional && !index && entries.size() > kIndexThreshold) BuildIndex();
    }

    [[nodiscard]] std::size_t Find(std::string_view key) const
    {
        if (positional) return FindPosition(key);
        if (index) {
            const auto found = index->find(key);
            return found == index->end() ? kNone : found->second;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].second && entries[i].first == key) return i;
        }
        return kNone;
    }
    // Keys ascend, and entry i holds index i or more: try i, then search the entries before it.
    [[nodiscard]] std::size_t FindPosition(std::string_view key) const
    {
        const std::optional<std::size_t> wanted = CanonicalIndex(key);
        if (!wanted || entries.empty()) return kNone;
        std::size_t low = 0;
        std::size_t high = std::min(*wanted, entries.size() - 1);
        if (*CanonicalIndex(entries[high].first) == *wanted) return entries[high].second ? high : kNone;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const std::size_t at = *CanonicalIndex(entries[middle].first);
            if (at == *wanted) return entries[middle].second ? middle : kNone;
            if (at < *wanted) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return kNone;
    }
    void BuildIndex()
    {
        index = std::make_unique<Index>();
        index->reserve(entries.size() * 2);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].second) index->emplace(entries[i].first, i);
        }
    }
    void Compact()
    {
        std::erase_if(entries, [](const Entry& entry) { return !entry.second; });
        index.reset();
        if (!positional && entries.size() > kIndexThreshold) BuildIndex();
    }

    std::vector<Entry> entries;
    std::unique_ptr<Index> index;  // key -> position in entries; made on demand, never while positional
    std::size_t live = 0;
    bool positional = true;  // every key is an element index, each above the one before
};

}  // namespace Halvern::internal
