#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace Game {

/// One authored card set (content/Game/Cards/cardSets.json): the level the scene builder gives
/// `LevelProgressionManager`, with its required cards named by design name.
struct CardSetRecord {
    /// One required card: a design name and the variant needed.
    struct Required {
        std::string card;
        bool shiny = false;
        bool firstEdition = false;

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"card", &Required::card}, Engine::JsonField{"shiny", &Required::shiny},
                              Engine::JsonField{"firstEdition", &Required::firstEdition}};
        }
    };

    std::string levelID;
    std::vector<Required> requiredCards;
    int sellPrice = 0;  ///< Coins paid for the completed set.

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"levelID", &CardSetRecord::levelID},
                          Engine::JsonField{"requiredCards", &CardSetRecord::requiredCards},
                          Engine::JsonField{"sellPrice", &CardSetRecord::sellPrice}};
    }
};

}  // namespace Game
