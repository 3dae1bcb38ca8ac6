#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <utility>

#include "framework/core/Exception.h"

namespace Halvern {

/// A first-in first-out queue that also allows removal from the middle (a task list whose tasks can be dropped
/// before their turn). Enumeration runs front to back. Main thread only.
template <class T>
class ManagedQueue {
public:
    using iterator = typename std::list<T>::iterator;
    using const_iterator = typename std::list<T>::const_iterator;

    /// Append an element at the back.
    void Enqueue(T element) { list.push_back(std::move(element)); }
    /// Remove and return the front element. Throws `InvalidOperationError` on an empty queue.
    T Dequeue()
    {
        RequireElements();
        T front = std::move(list.front());
        list.pop_front();
        return front;
    }
    /// Return the front element without removing it. Throws `InvalidOperationError` on an empty queue.
    [[nodiscard]] T& Peek()
    {
        RequireElements();
        return list.front();
    }
    [[nodiscard]] const T& Peek() const
    {
        RequireElements();
        return list.front();
    }
    /// Remove the first element equal to `element`; return whether there was one.
    bool Remove(const T& element)
    {
        const auto found = std::find(list.begin(), list.end(), element);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }
    /// Remove every element for which the predicate holds, keeping the order of the rest; return how many went.
    template <class Predicate>
    std::size_t RemoveAllMatching(Predicate predicate)
    {
        return list.remove_if(std::move(predicate));
    }
    /// Return whether an element equal to `element` is queued.
    [[nodiscard]] bool Contains(const T& element) const
    {
        return std::find(list.begin(), list.end(), element) != list.end();
    }
    /// Remove every element.
    void Clear() { list.clear(); }
    /// Return the number of queued elements.
    [[nodiscard]] int Count() const { return static_cast<int>(list.size()); }
    /// Return the elements, front first; the queue's owner may reorder or remove through it.
    [[nodiscard]] std::list<T>& List() { return list; }
    [[nodiscard]] const std::list<T>& List() const { return list; }

    [[nodiscard]] iterator begin() { return list.begin(); }
    [[nodiscard]] iterator end() { return list.end(); }
    [[nodiscard]] const_iterator begin() const { return list.begin(); }
    [[nodiscard]] const_iterator end() const { return list.end(); }

private:
    void RequireElements() const
    {
        if (list.empty()) throw InvalidOperationError("Queue empty.");
    }

    std::list<T> list;
};

}  // namespace Halvern
