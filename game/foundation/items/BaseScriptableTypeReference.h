#pragma once

#include <memory>

#include "game/foundation/items/CachedTypeReference.h"

namespace Drosk::Core {

/// A reference by id to a data item of type T (a `BaseScriptableType`); its `data` resolves through the item's
/// `BaseScriptableTypeDatabase::Find`, and the cache lets go when the database does.
template <class T>
class BaseScriptableTypeReference : public CachedTypeReference<T, std::weak_ptr<T>> {
public:
    using CachedTypeReference<T, std::weak_ptr<T>>::CachedTypeReference;
};

}  // namespace Drosk::Core
