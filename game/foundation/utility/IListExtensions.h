#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/runtime/Random.h"

/// Random picks from and shuffles of any indexable list (a `std::vector`, `std::deque`, ...), drawn from the
/// engine's shared random source (`Engine::Random`), whose integer ranges exclude their upper end. Main thread.
namespace Game::IListExtensions {

namespace internal {
// Return a uniformly random index of a list of `count` elements; throws on an empty list, where indexing would be
// undefined and the engine's range of [0, 0) answers 0 anyway.
inline std::size_t RandomIndex(std::size_t count, const char* operation)
{
    if (count == 0) throw std::out_of_range(std::string(operation) + ": the list is empty");
    return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(count)));
}
}  // namespace internal

/// Return the element at a uniformly random index in [0, count). Throws `std::out_of_range` on an empty list.
template <class List>
[[nodiscard]] auto& RandomItem(List& list)
{
    return list[internal::RandomIndex(std::size(list), "RandomItem")];
}

/// Remove the element at a uniformly random index and return it. Throws `std::out_of_range` on an empty list.
template <class List>
auto RemoveRandomItem(List& list)
{
    const std::size_t index = internal::RandomIndex(std::size(list), "RemoveRandomItem");
    auto item = std::move(list[index]);
    list.erase(std::begin(list) + static_cast<std::ptrdiff_t>(index));
    return item;
}

/// Shuffle in place: each position i from the first to the last but one swaps with a uniformly random position in
/// [i, count), so every order is equally likely.
template <class List>
void Shuffle(List& list)
{
    const std::size_t count = std::size(list);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const auto j = static_cast<std::size_t>(Engine::Random::Range(static_cast<int>(i), static_cast<int>(count)));
        using std::swap;
        swap(list[i], list[j]);
    }
}

}  // namespace Game::IListExtensions
