#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace Game {

// The card library defines it; a sleeve only keys its flags by the design's unique id.
class CardMetaData;

/// Holds an authored set of card sleeves, pages of up to nine cards, with an "acquired" flag per card in the
/// preference store, and the index of the current sleeve. Nothing else in the game reads it; scenes that use it
/// author the sleeves, then call `OnValidate` as the editor would.
///
/// A card's flag is the integer preference whose key is its sleeve's name followed by its design's unique id, read
/// through the reader that the card library sets (`SetUniqueIdReader`). Main thread.
class SleeveManager final : public Engine::Behaviour {
public:
    struct Sleeve;

    /// One card place of a sleeve.
    struct Card {
        std::string name;                        ///< Display name, set by `OnValidate`.
        std::shared_ptr<CardMetaData> cardData;  ///< The design; none for an empty place.
        bool isShiny = false;
        bool isFirstEdition = false;
        std::weak_ptr<const Sleeve> sleeve;  ///< The sleeve it belongs to, linked by `OnValidate`.

        /// Return whether the card's flag is 1. False, with a warning, for a card without design, sleeve or
        /// unique-id reader.
        [[nodiscard]] bool isAcquired() const;
        /// Store the card's flag as 1 or 0; refused with a warning where `isAcquired` reads false for want of a key.
        void SetIsAcquired(bool value) const;
    };

    /// A page of up to nine cards.
    struct Sleeve {
        std::string name;  ///< Key prefix of its cards' flags, set by `OnValidate`.
        std::vector<Card> cards = std::vector<Card>(kCardsPerSleeve);
    };

    /// Reads the unique id of a card design. The card library sets it once per engine run.
    using UniqueIdReader = std::function<std::string(const CardMetaData& card)>;

    /// Cards of a sleeve.
    static constexpr std::size_t kCardsPerSleeve = 9;
    /// Preference of `currentSleeveIndex`.
    static constexpr const char* kCurrentSleeveIndexKey = "currentSleeveIndex";

    std::vector<std::shared_ptr<Sleeve>> sleeves;  ///< The sleeves, in order (scene data).

    /// Set how a design's unique id is read (null: unset; flags then read false, and that is logged once).
    static void SetUniqueIdReader(UniqueIdReader reader);

    /// Return the stored index of the current sleeve (0 on a fresh install).
    [[nodiscard]] int currentSleeveIndex() const;
    /// Store the index of the current sleeve.
    void SetCurrentSleeveIndex(int value);
    /// Return the sleeve at `currentSleeveIndex`. An index outside the list reads sleeve 0 (none for an empty list),
    /// with a warning.
    [[nodiscard]] std::shared_ptr<Sleeve> CurrentSleeve() const;

    /// Bring authored sleeves into shape: each is named "SLEEVE " and its place from 1, cut to nine cards (warning
    /// "Sleeve size above 9"), its cards linked to it and named by their design's unique id, followed by " SHINY"
    /// and " FIRST EDITION" as they are, or "<EMPTY>" without design.
    void OnValidate();
};

}  // namespace Game
