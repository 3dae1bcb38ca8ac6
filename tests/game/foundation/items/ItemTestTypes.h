/*
 * Supplies the smallest concrete item types that the item tests need: a data item and a component
 * item, each with its database and its reference. An item carries the id, a database finds it in
 * its list, and a reference holds only the id and resolves it through the database when data() is
 * called.
 */
#pragma once

#include <memory>
#include <string>

#include "game/foundation/items/BaseComponentType.h"
#include "game/foundation/items/BaseComponentTypeDatabase.h"
#include "game/foundation/items/BaseComponentTypeReference.h"
#include "game/foundation/items/BaseScriptableType.h"
#include "game/foundation/items/BaseScriptableTypeDatabase.h"
#include "game/foundation/items/BaseScriptableTypeQuantity.h"
#include "game/foundation/items/BaseScriptableTypeReference.h"

namespace ItemTest {

/// A data item with a field of its own, so copies can be told apart.
class Coin : public Drosk::Core::BaseScriptableType {
public:
    int value = 0;
};

class CoinDatabase final : public Drosk::Core::BaseScriptableTypeDatabase<CoinDatabase, Coin> {};

class CoinReference final : public Drosk::Core::BaseScriptableTypeReference<Coin> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
    // The base knows the item type but not the database, so each concrete reference hands over the
    // lookup function here and leaves the caching to Resolve.
    Coin* data() override { return Resolve(&CoinDatabase::Find); }
};

using CoinQuantity = Drosk::Core::BaseScriptableTypeQuantity<CoinReference, Coin>;

/// A component item.
class Badge final : public Drosk::Core::BaseComponentType {};

class BadgeDatabase final : public Drosk::Core::BaseComponentTypeDatabase<BadgeDatabase, Badge> {};

class BadgeReference final : public Drosk::Core::BaseComponentTypeReference<Badge> {
public:
    using BaseComponentTypeReference::BaseComponentTypeReference;
    Badge* data() override { return Resolve(&BadgeDatabase::Get); }
};

/// Make a coin with this id and value.
inline std::shared_ptr<Coin> MakeCoin(std::string id, int value)
{
    // Shared ownership suits the database lists, which are filled with these pointers.
    auto coin = std::make_shared<Coin>();
    coin->type = std::move(id);
    coin->value = value;
    return coin;
}

}  // namespace ItemTest
