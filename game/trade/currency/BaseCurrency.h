#pragma once

#include <string>

#include "game/foundation/events/MulticastEvent.h"

namespace Game {

// Soft currency
// =============
//
// A currency keeps its amount in the preference store under its `id`, as the decimal text of a double ("1250").
// Amounts are whole numbers: every addition, replacement and affordability test takes the ceiling of the amount
// given. A load from the store never reads below 10 (a stored "3" reads 10 after a restart), while within a run a
// spend may take the cached amount below that and it shows as such; callers check `CanAfford` where they must.
//
// The store is the only truth: the object caches the amount it last read or wrote, and nothing but the currency
// writes its key. A stored text that does not parse reads as 10 with one error line and stays in the store until
// the next change. Main thread.

/// An amount of soft currency kept in the preference store.
class BaseCurrency {
public:
    /// The least amount a load from the store gives.
    static constexpr double kLoadFloor = 10;

    /// Keep the amount under `id`; when the store has no such key, write `defaultAmount` there.
    BaseCurrency(std::string id, double defaultAmount);
    virtual ~BaseCurrency() = default;
    BaseCurrency(const BaseCurrency&) = delete;
    BaseCurrency& operator=(const BaseCurrency&) = delete;

    /// Return the preference key of the amount.
    [[nodiscard]] const std::string& id() const { return key; }
    /// Return the amount: loaded from the store (raised to 10) when the cache is stale, else the cache.
    [[nodiscard]] double amount();
    /// Add the ceiling of `amt` (negative amounts spend), store it and, unless `noEvent`, raise `onChanged`.
    void Add(double amt, bool noEvent = false);
    /// Replace the amount by the ceiling of `amt`, store it and, unless `noEvent`, raise `onChanged`.
    void Set(double amt, bool noEvent = false);
    /// Return whether the amount covers the ceiling of `amt`.
    [[nodiscard]] bool CanAfford(double amt);

    /// Raised after every change that is not `noEvent`; it starts with an empty handler.
    MulticastEvent<> onChanged{[] {}};

private:
    void Store(double value, bool noEvent);

    std::string key;
    double _cachedAmount = 0;  // the amount last read or written
    bool dirty = true;         // the cache must be loaded from the store
};

}  // namespace Game
