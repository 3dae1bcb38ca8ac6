#pragma once

#include <memory>
#include <string_view>

#include "game/foundation/items/BaseScriptableDatabase.h"
#include "game/foundation/items/BaseScriptableType.h"

namespace Drosk::Core {

/// A database of typed data items (TItem derives from `BaseScriptableType`), looked up by id through the database
/// singleton. Every lookup reads the singleton's list; with no database in the scenes it finds nothing.
template <class TDatabase, class TItem>
class BaseScriptableTypeDatabase : public BaseScriptableDatabase<TDatabase, TItem> {
public:
    /// Return the first item whose id is `id`, or null (also with no database).
    [[nodiscard]] static TItem* Get(std::string_view id) { return Find(id).get(); }
    /// Return the first item whose id is `id` as the database holds it, or null: what references cache.
    [[nodiscard]] static std::shared_ptr<TItem> Find(std::string_view id)
    {
        TDatabase* database = TDatabase::instance();
        if (database == nullptr) return nullptr;
        for (const std::shared_ptr<TItem>& item : database->list) {
            if (item && item->type == id) return item;
        }
        return nullptr;
    }
    /// Return a new copy of the item whose id is `id`, or null when there is none.
    [[nodiscard]] static std::shared_ptr<TItem> CreateInstance(std::string_view id)
    {
        const TItem* item = Get(id);
        return item != nullptr ? std::make_shared<TItem>(*item) : nullptr;
    }

    /// `Get` called on a database object; it still reads the singleton's list.
    [[nodiscard]] TItem* _Get(std::string_view id) const { return Get(id); }
    /// `CreateInstance` called on a database object; it still reads the singleton's list.
    [[nodiscard]] std::shared_ptr<TItem> _CreateInstance(std::string_view id) const { return CreateInstance(id); }
};

}  // namespace Drosk::Core
