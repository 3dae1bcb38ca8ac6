#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonUtility.h"
#include "game/cards/model/CardAltColor.h"

namespace Game {

/// One card design of the catalogue: the face, the family chain it belongs to, its draw weights and the lowest
/// pack and card-set level that can hold it. Designs are shared (`std::shared_ptr`) and owned by the catalogue of
/// the persistent `CardDatabase`; a rolled, owned or traded card is a `CardInstanceData` beside its design.
///
/// Sprites and other assets are named by resource path; the card view loads them. Main thread.
class CardMetaData {
public:
    bool isGold = false;      ///< Fixed price, never shiny or first edition, left out of weighted draws.
    double goldPrice = 0;     ///< Coin value of a gold card.
    std::string family;       ///< Creature family; its designs form a chain of generations.
    int generation = 0;       ///< Position in the family, from 1.
    std::string uniqueID;     ///< Stable key of the design (the sleeve store keys on it).
    std::string name;         ///< Identity of the card in every saved list and lookup; unique in the catalogue.
    std::string subtitle;     ///< Face text.
    std::string icon;         ///< Resource path of the face picture.
    std::string elementIcon;  ///< Resource path of the element picture.
    std::string skill1;       ///< Face texts, shown as they are.
    std::string skill1Subtitle;
    std::string skill2;
    std::string skill2Subtitle;
    std::string health;
    std::string defense;
    std::string attack;
    int selectionRarityNormal = 1;  ///< Draw weight in normal play.
    int selectionRarityTier1 = 1;   ///< Draw weights for a selected pack of tier 1..5 in level-card progression.
    int selectionRarityTier2 = 1;
    int selectionRarityTier3 = 1;
    int selectionRarityTier4 = 1;
    int selectionRarityTier5 = 1;
    int minimumLevelToShow = 0;  ///< First card-set level index that can draw it in level-card progression.
    int minimumPacketTier = 1;   ///< Lowest pack tier that can hold it.
    cardAltColor altCardColor = cardAltColor::BLUE;

    /// Return the current draw weight: `selectionRarityTier<t>` while level-card progression is on and the
    /// selected pack has tier t of 1..5, else `selectionRarityNormal`. Reads the remote switches at every call.
    [[nodiscard]] int selectionRarity() const;
    /// Set `selectionRarityNormal`.
    void SetSelectionRarity(int value) { selectionRarityNormal = value; }
    /// Return the weight for a draw whose switches and selected pack tier are already known: the rule of
    /// `selectionRarity` without reading them again.
    [[nodiscard]] int SelectionRarityFor(bool levelCardProgression, int selectedTier) const;

    /// Return whether both are the same design: equal `name`, `family`, `generation`, current `selectionRarity`
    /// and `isGold`. Every search of a card list by card uses this, so copies of one design are interchangeable.
    [[nodiscard]] bool Equals(const CardMetaData& other) const;

    /// Copy the face, family chain and `minimumPacketTier` of `other`, and take its current `selectionRarity` as
    /// `selectionRarityNormal`; gold fields, `uniqueID`, tier weights, `minimumLevelToShow` and `altCardColor` are
    /// left as they are.
    void SetData(const CardMetaData& other);

    /// The authored form in the catalogue (content/Game/Cards/catalogue.json).
    static constexpr auto JsonFields()
    {
        using M = CardMetaData;
        return std::tuple{Engine::JsonField{"isGold", &M::isGold},
                          Engine::JsonField{"goldPrice", &M::goldPrice},
                          Engine::JsonField{"family", &M::family},
                          Engine::JsonField{"generation", &M::generation},
                          Engine::JsonField{"uniqueID", &M::uniqueID},
                          Engine::JsonField{"name", &M::name},
                          Engine::JsonField{"subtitle", &M::subtitle},
                          Engine::JsonField{"icon", &M::icon},
                          Engine::JsonField{"elementIcon", &M::elementIcon},
                          Engine::JsonField{"skill1", &M::skill1},
                          Engine::JsonField{"skill1Subtitle", &M::skill1Subtitle},
                          Engine::JsonField{"skill2", &M::skill2},
                          Engine::JsonField{"skill2Subtitle", &M::skill2Subtitle},
                          Engine::JsonField{"health", &M::health},
                          Engine::JsonField{"defense", &M::defense},
                          Engine::JsonField{"attack", &M::attack},
                          Engine::JsonField{"selectionRarityNormal", &M::selectionRarityNormal},
                          Engine::JsonField{"selectionRarityTier1", &M::selectionRarityTier1},
                          Engine::JsonField{"selectionRarityTier2", &M::selectionRarityTier2},
                          Engine::JsonField{"selectionRarityTier3", &M::selectionRarityTier3},
                          Engine::JsonField{"selectionRarityTier4", &M::selectionRarityTier4},
                          Engine::JsonField{"selectionRarityTier5", &M::selectionRarityTier5},
                          Engine::JsonField{"minimumLevelToShow", &M::minimumLevelToShow},
                          Engine::JsonField{"minimumPacketTier", &M::minimumPacketTier},
                          Engine::JsonField{"altCardColor", &M::altCardColor}};
    }
};

}  // namespace Game
