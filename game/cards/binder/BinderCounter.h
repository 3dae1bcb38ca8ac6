#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/cards/binder/Binder.h"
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
    /// One page of the binder: its family, the sleeves filled and the lowest pack tier of its designs.
    using Family = Binder::CardFamily;

    /// The counts of the whole binder.
    struct Count {
        std::vector<Family> families;            ///< In page order.
        std::vector<Binder::BinderCard> filled;  ///< The filled sleeves, page by page in sleeve order.
        int totalCards = 0;                      ///< 9 per family.
        int totalUnlocked = 0;                   ///< Filled sleeves over all families.
    };

    /// The kind of card a sleeve stands for.
    struct SleeveKind {
        int generation = 1;
        bool isShiny = false;
        bool isFirstEdition = false;
    };

    /// Sleeves per page.
    static constexpr int kSleevesPerPage = 9;

    BinderCounter() = delete;

    /// Return whether a family's page is laid out as the gold page: its name contains "Gold".
    [[nodiscard]] static bool IsGoldFamily(const std::string& family);
    /// Return the kind of sleeve `index` (0..8) of a gold page or another page.
    [[nodiscard]] static SleeveKind KindOf(bool goldFamily, int index);
    /// Count the sleeves of `catalogue` that `collection` fills.
    [[nodiscard]] static Count CountSleeves(const std::vector<std::shared_ptr<CardMetaData>>& catalogue,
                                            const std::vector<CardDatabase::SavedCard>& collection);
};

}  // namespace Game
