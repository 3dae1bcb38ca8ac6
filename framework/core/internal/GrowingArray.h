#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Halvern::internal {

/// A growable array of trivially copyable elements that grows with `realloc`.
///
/// For the long child lists of parsed documents: a large block grows in place or is moved by remapping its pages
/// (what the C library does for big blocks), so a list of a million entries is neither copied nor touched again on
/// each doubling, as a `std::vector` would. `Clear` keeps the room for the next use. Allocation failure throws
/// `std::bad_alloc`.
template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    GrowingArray(GrowingArray&& other) noexcept
        : items(std::exchange(other.items, nullptr)),
          count(std::exchange(other.count, 0)),
          room(std::exchange(other.room, 0))
    {
    }
    GrowingArray& operator=(GrowingArray&& other) noexcept
    {
        if (this != &other) {
            std::free(items);
            items = std::exchange(other.items, nullptr);
            count = std::exchange(other.count, 0);
            room = std::exchange(other.room, 0);
        }
        return *this;
    }
    ~GrowingArray() { std::free(items); }

    [[nodiscard]] std::size_t size() const { return count; }
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] T* begin() { return items; }
    [[nodiscard]] T* end() { return items + count; }
    [[nodiscard]] const T* begin() const { return items; }
    [[nodiscard]] const T* end() const { return items + count; }
    [[nodiscard]] T& operator[](std::size_t at) { return items[at]; }
    [[nodiscard]] const T& operator[](std::size_t at) const { return items[at]; }

    /// Append an element.
    void push_back(const T& item)
    {
        if (count == room) Grow(count + 1);
        items[count++] = item;
    }
    /// Make room for `wanted` elements in all.
    void reserve(std::size_t wanted)
    {
        if (wanted > room) Resize(wanted);
    }
    /// Remove every element; the room stays.
    void clear() { count = 0; }
    /// Give back the room beyond the elements.
    void shrink_to_fit()
    {
        if (count < room) Resize(count);
    }

private:
    void Grow(std::size_t wanted)
    {
        std::size_t next = room < 8 ? 8 : room * 2;
        if (next < wanted) next = wanted;
        Resize(next);
    }
    void Resize(std::size_t wanted)
    {
        if (wanted == 0) {
            std::free(items);
            items = nullptr;
            room = 0;
            return;
        }
        if (wanted > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        void* grown = std::realloc(items, wanted * sizeof(T));
        if (grown == nullptr) throw std::bad_alloc();
        items = static_cast<T*>(grown);
        room = wanted;
    }

    T* items = nullptr;
    std::size_t count = 0;
    std::size_t room = 0;
};

}  // namespace Halvern::internal
