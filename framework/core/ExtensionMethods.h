#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rng.h"
#include "framework/core/Exception.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern {

namespace internal::extension {

/// Element types with an empty state of their own (null).
template <class T>
struct IsNullableElement : std::is_pointer<T> {
};
template <class T>
struct IsNullableElement<std::shared_ptr<T>> : std::true_type {
};
template <class T>
struct IsNullableElement<Engine::Ref<T>> : std::true_type {
};

template <class T>
concept Hashable = requires(const T& value)
{
    {
        std::hash<T>{}(value)
        } -> std::convertible_to<std::size_t>;
};

/// Items met by one walk: hashed when the type can be, otherwise compared one by one.
template <class T>
class SeenItems {
public:
    [[nodiscard]] bool Contains(const T& item) const
    {
        if constexpr (Hashable<T>) {
            return items.contains(item);
        } else {
            return std::find(items.begin(), items.end(), item) != items.end();
        }
    }
    void Add(const T& item)
    {
        if constexpr (Hashable<T>) {
            items.insert(item);
        } else {
            items.push_back(item);
        }
    }

private:
    std::conditional_t<Hashable<T>, std::unordered_set<T>, std::vector<T>> items;
};

/// Return an item's text for a message: what it points at for pointers and handles, "" for null.
template <class T>
std::string ItemText(const T& item)
{
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return item != nullptr ? std::string(item) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else if constexpr (std::is_pointer_v<T>) {
        return item != nullptr ? ItemText(*item) : std::string();
    } else if constexpr (requires { item.get(); }) {
        return item.get() != nullptr ? ItemText(*item.get()) : std::string();
    } else if constexpr (requires { item.Get(); }) {
        return item.Get() != nullptr ? ItemText(*item.Get()) : std::string();
    } else {
        return CompositeFormatOf("{0}", item).Text();
    }
}

template <class T>
void CollectFirstComponents(const Engine::Transform& parent, std::vector<T*>& found)
{
    for (int i = 0; i < parent.childCount(); ++i) {
        const Engine::Transform* child = parent.GetChild(i);
        if (T* component = child->gameObject().template GetComponent<T>()) {
            found.push_back(component);
        } else {
            CollectFirstComponents(*child, found);
        }
    }
}

}  // namespace internal::extension

/// Small operations on lists and sequences, and a search for components below a scene object.
///
/// Lists are `std::vector`. Where a list may have no element to give, the result is `ElementOrEmpty<T>`: T itself
/// for pointers, `std::shared_ptr` and `Engine::Ref` (null is the empty element), `std::optional<T>` for every
/// other type. Random draws use the engine's shared `Engine::Random`, or a given `Engine::Rng`; both draw an index
/// with `Range(0, count)`, so the same seed picks the same elements either way.
class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    /// An element of type T, or the empty element.
    template <class T>
    using ElementOrEmpty = std::conditional_t<internal::extension::IsNullableElement<T>::value, T, std::optional<T>>;

    /// Return a uniformly chosen element, drawn from the engine's shared random source; empty for an empty list.
    template <class T>
    [[nodiscard]] static ElementOrEmpty<T> PickRandom(const std::vector<T>& list)
    {
        if (list.empty()) return ElementOrEmpty<T>();
        return list[Index(Engine::Random::Range(0, Size(list)))];
    }
    /// Return a uniformly chosen element, drawn from `random`; empty for an empty list.
    template <class T>
    [[nodiscard]] static ElementOrEmpty<T> PickRandom(const std::vector<T>& list, Engine::Rng& random)
    {
        if (list.empty()) return ElementOrEmpty<T>();
        return list[Index(random.Range(0, Size(list)))];
    }

    /// Shuffle the list in place (Fisher-Yates) with the engine's shared random source.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        for (int n = Size(list); n > 1; --n) {
            Swap(list, Engine::Random::Range(0, n), n - 1);
        }
    }
    /// Shuffle the list in place (Fisher-Yates) with `random`.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::Rng& random)
    {
        for (int n = Size(list); n > 1; --n) {
            Swap(list, random.Range(0, n), n - 1);
        }
    }

    /// Exchange the elements at two indexes; nothing unless both lie inside the list.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB)
    {
        if (indexA < 0 || indexB < 0 || indexA >= Size(list) || indexB >= Size(list)) return;
        using std::swap;
        swap(list[Index(indexA)], list[Index(indexB)]);
    }

    /// Return the last element; empty for an empty list.
    template <class T>
    [[nodiscard]] static ElementOrEmpty<T> Last(const std::vector<T>& list)
    {
        if (list.empty()) return ElementOrEmpty<T>();
        return list.back();
    }

    /// Return, in order, the elements whose key (`key(element)`, hashable) has not occurred before in the sequence.
    template <std::ranges::input_range R, class KeyOf>
    [[nodiscard]] static std::vector<std::ranges::range_value_t<R>> DistinctBy(const R& sequence, KeyOf key)
    {
        using Key = std::decay_t<std::invoke_result_t<KeyOf&, const std::ranges::range_value_t<R>&>>;
        std::unordered_set<Key> seen;
        std::vector<std::ranges::range_value_t<R>> distinct;
        for (const auto& element : sequence) {
            if (seen.insert(std::invoke(key, element)).second) distinct.push_back(element);
        }
        return distinct;
    }

    /// Return a sequence of the one item.
    template <class T>
    [[nodiscard]] static std::vector<std::decay_t<T>> Yield(T&& item)
    {
        std::vector<std::decay_t<T>> sequence;
        sequence.push_back(std::forward<T>(item));
        return sequence;
    }

    /// Return the nearest components of type T below the component's object: for each child in child order, its
    /// own T when it has one (its subtree is then not searched), otherwise the same search below it. Inactive
    /// objects count too; the component's own object is not searched. The pointers are for use within the call.
    template <class T>
    [[nodiscard]] static std::vector<T*> GetFirstComponents(const Engine::Component& component)
    {
        std::vector<T*> found;
        internal::extension::CollectFirstComponents<T>(component.transform(), found);
        return found;
    }

    /// Return the items ordered so that every item comes after its dependencies.
    ///
    /// Items are visited in list order; a visit first visits the item's dependencies (`dependenciesOf(item)`, any
    /// range of T, in the order it gives them) and then appends the item (depth first, post-order). A dependency
    /// that is not in the list is visited and appended all the same; an item met again after it was appended is
    /// skipped. Meeting an item whose visit is still running is a cycle: throws `InvalidOperationError` "Cyclic
    /// dependency found on item '{0}'" with the item's text (for pointers and handles, the text of what they point
    /// at). Items are told apart by `==` (and `std::hash` when there is one). The walk keeps its own stack, so
    /// long chains cannot overflow the call stack.
    template <class T, class DependenciesOf>
    [[nodiscard]] static std::vector<T> TopologicalSort(const std::vector<T>& items, DependenciesOf dependenciesOf)
    {
        struct Visit {
            T item;
            std::vector<T> dependencies;
            std::size_t next = 0;
        };
        std::vector<T> sorted;
        internal::extension::SeenItems<T> visited;  // visit started
        internal::extension::SeenItems<T> appended;
        std::vector<Visit> path;

        const auto start = [&](const T& item) {
            if (!visited.Contains(item)) {
                visited.Add(item);
                std::vector<T> dependencies;
                for (auto&& dependency : std::invoke(dependenciesOf, item)) {
                    dependencies.push_back(dependency);
                }
                path.push_back(Visit{item, std::move(dependencies)});
            } else if (!appended.Contains(item)) {
                throw InvalidOperationError(
                    CompositeFormatOf("Cyclic dependency found on item '{0}'", internal::extension::ItemText(item))
                        .Text());
            }
        };

        for (const T& item : items) {
            start(item);
            while (!path.empty()) {
                Visit& top = path.back();
                if (top.next < top.dependencies.size()) {
                    const T dependency = top.dependencies[top.next++];
                    start(dependency);  // may grow the path: `top` is not used after this
                    continue;
                }
                appended.Add(top.item);
                sorted.push_back(std::move(top.item));
                path.pop_back();
            }
        }
        return sorted;
    }

private:
    template <class T>
    static int Size(const std::vector<T>& list)
    {
        // Lists beyond the range of int are not drawn from past that range.
        return static_cast<int>(
            std::min<std::size_t>(list.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
    }
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
};

}  // namespace Halvern
