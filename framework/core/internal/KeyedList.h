#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Halvern::internal {

/// An insertion-ordered map from text keys to nullable handles (`std::shared_ptr`), for the children of a
/// property tree node.
///
/// Entries live in a vector in insertion order; iteration yields (key, handle) pairs in that order. Lookups scan
/// the vector while it is small and use a hash index once it holds more than `kIndexThreshold` entries, so
/// configuration nodes with thousands of children stay fast without making every small node pay for an index.
/// Removal leaves a hole (a null handle) that iteration skips; holes are compacted away once they outnumber the
/// live entries, so a long run of removals stays linear overall. A null handle is never stored as a value.
/// Adding or removing invalidates iterators, as with the standard containers.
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
    /// Return whether the key has a live entry.
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != kNone; }

    /// Store `value` under `key`: an existing entry is replaced in place (keeping its position), otherwise the
    /// entry goes last. Return the handle that was replaced, or null.
    V Set(std::string key, V value)
    {
        const std::size_t at = Find(key);
        if (at != kNone) return std::exchange(entries[at].second, std::move(value));
        if (indexed) index.emplace(key, entries.size());
        if (entries.capacity() == 0) entries.reserve(4);  // most nodes hold a few children: skip the 1, 2 steps
        entries.emplace_back(std::move(key), std::move(value));
        ++live;
        if (!indexed && entries.size() > kIndexThreshold) BuildIndex();
        return V();
    }
    /// Remove the entry under the key; return its handle, or null when there was none.
    V Remove(std::string_view key)
    {
        const std::size_t at = Find(key);
        if (at == kNone) return V();
        V removed = std::move(entries[at].second);
        entries[at].second = V();
        if (indexed) index.erase(index.find(key));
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

    [[nodiscard]] std::size_t Find(std::string_view key) const
    {
        if (indexed) {
            const auto found = index.find(key);
            return found == index.end() ? kNone : found->second;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].second && entries[i].first == key) return i;
        }
        return kNone;
    }
    void BuildIndex()
    {
        index.clear();
        index.reserve(entries.size() * 2);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].second) index.emplace(entries[i].first, i);
        }
        indexed = true;
    }
    void Compact()
    {
        std::erase_if(entries, [](const Entry& entry) { return !entry.second; });
        indexed = false;
        index.clear();
        if (entries.size() > kIndexThreshold) BuildIndex();
    }

    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;  // key -> position in entries
    std::size_t live = 0;
    bool indexed = false;
};

}  // namespace Halvern::internal
