#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace Engine::internal {

// The physics world keeps its bodies and colliders ordered by instance id, so that every step visits them in the
// same order whatever order they were enabled in: the results stay deterministic.

/// Insert `item` into `list` at its id's place, once; dead entries are dropped on the way.
template <class T>
void InsertById(std::vector<Ref<T>>& list, T& item)
{
    std::erase_if(list, [](const Ref<T>& entry) { return entry.Get() == nullptr; });
    const std::int64_t id = item.GetInstanceID();
    auto at = std::lower_bound(list.begin(), list.end(), id,
                               [](const Ref<T>& entry, std::int64_t value) { return entry->GetInstanceID() < value; });
    if (at != list.end() && at->Get() == &item) return;
    list.insert(at, Ref<T>(item));
}

/// Drop the entries whose objects are gone.
template <class T>
void Compact(std::vector<Ref<T>>& list)
{
    std::erase_if(list, [](const Ref<T>& entry) { return entry.Get() == nullptr; });
}

}  // namespace Engine::internal
