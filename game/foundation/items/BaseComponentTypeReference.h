#pragma once

#include "engine/Ref.h"
#include "game/foundation/items/CachedTypeReference.h"

namespace Drosk::Core {

/// A reference by id to a component item of type T (a `BaseComponentType`); its `data` resolves through the
/// item's `BaseComponentTypeDatabase::Get`, and the cache reads as none once the item's object is destroyed.
template <class T>
class BaseComponentTypeReference : public CachedTypeReference<T, Engine::Ref<T>> {
public:
    using CachedTypeReference<T, Engine::Ref<T>>::CachedTypeReference;
};

}  // namespace Drosk::Core
