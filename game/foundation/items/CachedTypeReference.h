#pragma once

#include <memory>
#include <utility>

#include "engine/Ref.h"
#include "game/foundation/items/TypeReference.h"

namespace Drosk::Core {

namespace internal {
// What a cached item reads as: a data item while its database holds it, a component while its object lives.
template <class T>
T* Read(const std::weak_ptr<T>& cached)
{
    return cached.lock().get();  // the database still owns a live one after the lock ends
}
template <class T>
T* Read(const Engine::Ref<T>& cached)
{
    return cached.Get();
}
template <class T>
T* Pointer(const std::shared_ptr<T>& found)
{
    return found.get();
}
template <class T>
T* Pointer(T* found)
{
    return found;
}
}  // namespace internal

/// A reference by id to an item of type T that caches the item once found, in a `Cache` that never keeps it alive
/// (a `std::weak_ptr` for data items, an `Engine::Ref` for components). The base of `BaseScriptableTypeReference`
/// and `BaseComponentTypeReference`.
template <class T, class Cache>
class CachedTypeReference : public TypeReference {
public:
    using TypeReference::TypeReference;

    /// Return the referenced item, or null when its database has none with this id; each concrete reference
    /// implements it with its database, typically `return Resolve(&FooDatabase::Find);`.
    [[nodiscard]] virtual T* data() = 0;

protected:
    /// Return the cached item while it lives and keeps this id, else what `find` answers for `type`, cached only
    /// when found.
    template <class Find>
    T* Resolve(Find&& find)
    {
        if (T* cached = internal::Read(_instance); cached != nullptr && cached->type == type) return cached;
        auto found = std::forward<Find>(find)(type);
        if (found) _instance = found;
        return internal::Pointer(found);
    }

    Cache _instance;  ///< The item found last.
};

}  // namespace Drosk::Core
