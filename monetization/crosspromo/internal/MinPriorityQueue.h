#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Halvern::CrossPromo::internal {

/// Items waiting by priority: the lowest priority leaves first, and among equal priorities the item queued first.
/// An item is in the queue at most once; a changed priority keeps the item's place among equals. Not thread-safe.
template <class T>
class MinPriorityQueue {
public:
    /// Add `item` with `priority`; an item already queued only takes the new priority.
    void Enqueue(const T& item, float priority)
    {
        if (Contains(item)) {
            UpdatePriority(item, priority);
            return;
        }
        const Key key{priority, nextOrder++};
        order.emplace(key, item);
        keys.emplace(item, key);
    }
    /// Take the most urgent item out; none when empty.
    std::optional<T> Dequeue()
    {
        if (order.empty()) return std::nullopt;
        const auto first = order.begin();
        T item = first->second;
        keys.erase(item);
        order.erase(first);
        return item;
    }
    /// Return whether `item` waits here.
    [[nodiscard]] bool Contains(const T& item) const { return keys.contains(item); }
    /// Return the priority of a waiting item; none when it is not here.
    [[nodiscard]] std::optional<float> Priority(const T& item) const
    {
        const auto key = keys.find(item);
        if (key == keys.end()) return std::nullopt;
        return key->second.priority;
    }
    /// Give a waiting item a new priority; nothing when it is not here.
    void UpdatePriority(const T& item, float priority)
    {
        const auto key = keys.find(item);
        if (key == keys.end()) return;
        order.erase(key->second);
        key->second.priority = priority;
        order.emplace(key->second, item);
    }
    /// Return the number of waiting items.
    [[nodiscard]] std::size_t Count() const { return order.size(); }
    /// Return the waiting items in the order they would leave.
    [[nodiscard]] std::vector<T> Items() const
    {
        std::vector<T> items;
        items.reserve(order.size());
        for (const auto& [key, item] : order)
            items.push_back(item);
        return items;
    }
    /// Forget every waiting item.
    void Clear()
    {
        order.clear();
        keys.clear();
    }

private:
    struct Key {
        float priority;
        std::uint64_t queued;  // breaks ties: first queued, first out
        bool operator<(const Key& other) const
        {
            return std::tie(priority, queued) < std::tie(other.priority, other.queued);
        }
    };

    std::map<Key, T> order;
    std::map<T, Key> keys;
    std::uint64_t nextOrder = 0;
};

}  // namespace Halvern::CrossPromo::internal
