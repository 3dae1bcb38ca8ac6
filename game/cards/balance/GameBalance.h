#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/json/JsonUtility.h"

namespace Game {

class CardPackMetaData;

/// The balance data every chance and every coin value comes from: two sets (`data`, and `alternativeData` for
/// the consistent progression), of which `activeData` is chosen once when the object starts. A scene singleton of
/// the persistent game scene. Main thread.
class GameBalance final : public Engine::Behaviour {
public:
    /// A chance in [0, 1] and the value multiplier that goes with it.
    struct ChanceMultiplier {
        float chance = 0;
        float multiplier = 0;

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"chance", &ChanceMultiplier::chance},
                              Engine::JsonField{"multiplier", &ChanceMultiplier::multiplier}};
        }
    };

    /// The numbers of one pack tier.
    struct PacketData {
        double baseValue = 0;  ///< Base coin value of one card of the tier.
        double cost = 0;       ///< Price of the pack, in coins.

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"baseValue", &PacketData::baseValue},
                              Engine::JsonField{"cost", &PacketData::cost}};
        }
    };

    /// One set of balance numbers.
    struct Data {
        std::vector<ChanceMultiplier> cards;  ///< Entry k-1 belongs to value rarity k: draw weight and multiplier.
        ChanceMultiplier shiny;               ///< Chance of a shiny roll and a shiny card's multiplier.
        ChanceMultiplier firstEdition;        ///< Chance of a first-edition roll and its multiplier.
        std::vector<PacketData> packets;      ///< Entry t-1 belongs to pack tier t.
        int cardsPerPack = 0;                 ///< Cards in one pack.

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"cards", &Data::cards}, Engine::JsonField{"shiny", &Data::shiny},
                              Engine::JsonField{"firstEdition", &Data::firstEdition},
                              Engine::JsonField{"packets", &Data::packets},
                              Engine::JsonField{"cardsPerPack", &Data::cardsPerPack}};
        }
    };

    std::string sheetID;   ///< Where the numbers were authored; not read by the game.
    Data data;             ///< The default set.
    Data alternativeData;  ///< The set of the consistent progression.
    /// The set in use: `data` until the object starts, then `alternativeData` when remote
    /// "useConsistentProgression" is on. A write through it (the premium pack's base value) lasts for the run.
    Data* activeData = &data;

    /// The balance of the persistent game scene, or none.
    static inline Engine::InstanceSlot<GameBalance> instance;

    GameBalance() = default;
    GameBalance(const GameBalance&) = delete;
    GameBalance& operator=(const GameBalance&) = delete;

    /// Return whether a uniform draw in [0, 1] (both ends included) is at most `chance.chance`, in float: a chance
    /// of 1 or more always holds, a chance below 0 never does.
    [[nodiscard]] static bool RollBool(const ChanceMultiplier& chance);
    /// Return the price of `pack`: `packets[tier - 1].cost` of the active set. A tier outside the list is a data
    /// error: one error line and 0.
    [[nodiscard]] double GetPacketCost(const CardPackMetaData& pack) const;
    /// Return the base card value of `pack`'s tier in the active set; a tier outside the list: one error line, 0.
    [[nodiscard]] double GetPacketBaseCardValue(const CardPackMetaData& pack) const;

    /// Return the entry of pack tier `tier` in the active set, or null when the set has none.
    [[nodiscard]] PacketData* PacketOfTier(int tier) const;

protected:
    /// Publish the instance.
    void Awake() override;
    /// Choose `activeData`, once.
    void Start() override;
};

}  // namespace Game
