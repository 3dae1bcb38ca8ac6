#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Halvern {

/// A fixed-length array field ("T[]" in type names): its length is set when it is created and never changes
/// afterwards; assigning another array replaces it whole. Use it where stored data is an array rather than a
/// list, so the configuration update refuses to grow it.
template <class T>
class Array {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    /// Construct an empty array.
    Array() = default;
    /// Construct an array of `length` default elements.
    explicit Array(std::size_t length) : items(length) {}
    /// Construct an array holding these elements.
    Array(std::initializer_list<T> elements) : items(elements) {}

    /// Return the number of elements.
    [[nodiscard]] std::size_t Length() const { return items.size(); }
    /// Return the number of elements (for generic code).
    [[nodiscard]] std::size_t size() const { return items.size(); }
    /// Return the element at `index` (unchecked).
    decltype(auto) operator[](std::size_t index) { return items[index]; }
    /// Return the element at `index` (unchecked).
    decltype(auto) operator[](std::size_t index) const { return items[index]; }

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    friend bool operator==(const Array& a, const Array& b) = default;

private:
    std::vector<T> items;
};

}  // namespace Halvern
