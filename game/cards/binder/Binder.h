#pragma once

#include "engine/Behaviour.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

/// The player's collection book. So far it holds the sleeve counts that the pack roll and the binder button read:
/// `RefreshSleevesForCount` counts the sleeves of the catalogue that the collection fills (`BinderCounter`), with no
/// book in the scene. Static state lives for one engine run. Main thread.
class Binder : public Engine::Behaviour {
public:
    /// The counts of the last refresh, as doubles.
    struct SleeveTotals {
        double totalCards = 0;
        double totalUnlocked = 0;
    };

    /// Return the number of sleeves of the book at the last refresh (9 per family; 0 before the first).
    [[nodiscard]] static int& totalCards();
    /// Return the number of filled sleeves at the last refresh.
    [[nodiscard]] static int& totalUnlocked();
    /// Raised by every refresh after the totals are stored.
    [[nodiscard]] static MulticastEvent<>& onTotalChanged();

    /// Count the sleeves of `CardDatabase.instance`'s catalogue that its collection fills, store `totalCards` and
    /// `totalUnlocked`, raise `onTotalChanged`, and return both. Without a database the counts are 0, with an
    /// error line.
    static SleeveTotals RefreshSleevesForCount();
};

}  // namespace Game
