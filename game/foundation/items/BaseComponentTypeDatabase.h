#pragma once

#include <string_view>

#include "game/foundation/items/BaseComponentDatabase.h"
#include "game/foundation/items/BaseComponentType.h"

namespace Drosk::Core {

/// A database of typed component items (TItem derives from `BaseComponentType`), looked up by id through the
/// database singleton.
template <class TDatabase, class TItem>
class BaseComponentTypeDatabase : public BaseComponentDatabase<TDatabase, TItem> {
public:
    /// Return the first live item whose id is `id`, or null (also with no database).
    [[nodiscard]] static TItem* Get(std::string_view id)
    {
        TDatabase* database = TDatabase::instance();
        if (database == nullptr) return nullptr;
        for (const Engine::Ref<TItem>& ref : database->list) {
            TItem* item = ref.Get();
            if (item != nullptr && item->type == id) return item;
        }
        return nullptr;
    }
    /// `Get` called on a database object; it still reads the singleton's list.
    [[nodiscard]] TItem* _Get(std::string_view id) const { return Get(id); }
};

}  // namespace Drosk::Core
