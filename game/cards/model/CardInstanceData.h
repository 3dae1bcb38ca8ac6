#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/json/JsonUtility.h"

namespace Game {

class CardMetaData;
class CardPackMetaData;

/// One concrete card as rolled, owned, offered or traded, beside its design (`CardMetaData`).
///
/// Instances are shared (`std::shared_ptr`): the same object sits in a pack, in the player's saved lists and in a
/// card view, and a change through one is seen by all. Sharing holds within a run only: after a restart each
/// saved list parses into objects of its own. `packet` is never stored; an instance read back finds it again from
/// `packetID` when its value is asked for. Main thread.
class CardInstanceData : public std::enable_shared_from_this<CardInstanceData> {
public:
    std::shared_ptr<CardPackMetaData> packet;  ///< The pack it came from; none after a restart until re-found.
    std::string packetID;                      ///< Id of that pack; stored.
    bool isFirstEdition = false;
    bool isShiny = false;
    int valueRarity = 1;        ///< 1 to 4; indexes the balance data's card list.
    int power = 1;              ///< Power on the table, set when a card view binds the card.
    double savedValue = 0;      ///< The last value `GetValue` computed, in coins.
    bool neededForSet = false;  ///< The card fills a missing required slot of the current card set.

    /// Set `packet` and `packetID` from `pack`.
    void SetPacket(const std::shared_ptr<CardPackMetaData>& pack);

    /// Return the coin value of this card of design `metaData`, and keep it in `savedValue`.
    ///
    /// A gold design is worth its `goldPrice` (nothing is stored and the new-card test is not run). Otherwise the
    /// pack is found again when missing (by `packetID`, or for an empty id the first pack of tier
    /// `minimumPacketTier`), and the value is ceil(first x (((base x factor) x rarity) x shiny) x new) in double,
    /// from the active balance data, remote "cardValueFactor", and new = 1.25 when `IsNew` (run on every call: it
    /// may record a battle card) or `forceNewValue`. A pack that cannot be found, a tier or value rarity outside
    /// the balance lists, or no `GameBalance` is a data error: one error line, 0, `savedValue` untouched.
    double GetValue(const CardMetaData& metaData, bool forceNewValue);

    /// Return whether the card counts as new this round: the collection's new-card test (save off, which may
    /// record a battle card), or an entry of this round's new-card list of an equal design with the same shiny and
    /// first-edition flags. The battle-card record shares this instance; one that no `std::shared_ptr` holds is
    /// recorded as a copy. False without a `CardDatabase`.
    bool IsNew(const CardMetaData& metaData);

    /// Return a new instance sharing this one's pack and copying its stored fields but `savedValue` and
    /// `neededForSet`: the duplicate of a rolled card.
    [[nodiscard]] std::shared_ptr<CardInstanceData> CopyForDuplicate() const;

    /// The stored form: every field but `packet`, in this order.
    static constexpr auto JsonFields()
    {
        using I = CardInstanceData;
        return std::tuple{Engine::JsonField{"packetID", &I::packetID},
                          Engine::JsonField{"isFirstEdition", &I::isFirstEdition},
                          Engine::JsonField{"isShiny", &I::isShiny},
                          Engine::JsonField{"valueRarity", &I::valueRarity},
                          Engine::JsonField{"power", &I::power},
                          Engine::JsonField{"savedValue", &I::savedValue},
                          Engine::JsonField{"neededForSet", &I::neededForSet}};
    }
};

}  // namespace Game
