#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/cards/database/CardDatabase.h"

namespace Game {

class CardMetaData;

/// Counts the binder's sleeves from the catalogue and the collection alone, with no scene object, so the gold
/// limit of a pack roll can read them where no binder is shown.
///
/// The binder has one page of nine sleeves per family, in order of the family's first design in the catalogue. A
/// family whose name contains "Gold" has generations 1..9 in plain finish; any other family has generations 1..3 in
/// plain, shiny and first-edition finish. A sleeve is filled when the collection holds a card of a known design of
/// that family and generation: for a first-edition sleeve any first edition, for the others the sleeve's shiny flag
/// and not first edition. Pure: reads only its arguments.
class BinderCounter {
public:
    /// One page of the binder.
    struct Family {
        std::string name;
        int unlocked = 0;  ///< Sleeves filled.
    };

    /// The counts of the whole binder.
    struct Count {
        std::vector<Family> families;  ///< In page order.
        int totalCards = 0;            ///< 9 per family.
        int totalUnlocked = 0;         ///< Filled sleeves over all families.
    };

    /// Sleeves per page.
    static constexpr int kSleevesPerPage = 9;

    BinderCounter() = delete;

    /// Return whether a family's page is laid out as the gold page: its name contains "Gold".
    [[nodiscard]] static bool IsGoldFamily(const std::string& family);
    /// Count the sleeves of `catalogue` that `collection` fills.
    [[nodiscard]] static Count CountSleeves(const std::vector<std::shared_ptr<CardMetaData>>& catalogue,
                                            const std::vector<CardDatabase::SavedCard>& collection);
};

}  // namespace Game
