#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/math/Vector3.h"
#include "engine/world/Material.h"
#include "engine/world/Sprite.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

// Skins
// =====
//
// The player's hand model and the backs of the cards can wear skins: a material with an icon, a way of being
// unlocked and an optional ability text. `SkinManager` lives in the persistent game scene (the trade scene's
// opponent models and the "Trading" completion that re-rolls the opponent both outlive the shop scene) and holds two
// lists by position: entry 0 the hand skins, entry 1 the card-back skins; every other lookup goes by type.
//
// Preferences, with <Type> "HAND" or "CARD" and <ID> the skin's id (ids are unique across both lists, since the
// video count has no type in its key):
//
//   <Type>.skin.<ID>.isUnlocked   int, 1 once unlocked (a free COINS skin is owned without it; nothing writes 0)
//   <Type>_ActiveSkin             text, the active skin's id; default the list's first skin
//   ADSWATCHED.<ID>               int, rewarded videos watched toward an ADS skin
//
// The opponent's skins are any skin of the lists, owned or not, rolled when the manager is created and at every
// "Trading" level completion; `onOpponentSkinChanged` follows each roll. Main thread.

/// The scene singleton of the hand and card-back skins: ownership, the active skin per type, the opponent's roll.
class SkinManager final : public Engine::Behaviour {
public:
    struct skinnedObject;

    /// One skin, as authored. Copies name the same skin: its state lives in the preference store under its id.
    struct Skin {
        /// Which list a skin belongs to; the names "HAND" and "CARD" are part of the preference keys.
        enum class SkinType { HAND, CARD };
        /// How a skin is obtained.
        enum class UnlockMethod {
            COINS,        ///< Bought for soft currency; `value` is the price (0: owned from the start).
            ADS,          ///< Unlocked after `value` rewarded videos.
            ONBOARDING,   ///< An offer whose price the skin shop works out when it shows the skin.
            DAILY_REWARD  ///< Given by the daily rewards.
        };
        /// An ability text; only `NONE` against the others matters (the shop shows the description box).
        enum class SpecialAbility { NONE, SPEED_BOOST, INCOME_BOOST, HARVEST_SPEED_BOOST };

        std::string ID;                              ///< Unique across both lists; part of the preference keys.
        SkinType skinType = SkinType::HAND;          ///< The list it belongs to.
        std::shared_ptr<Engine::Sprite> icon;        ///< Shown on the shop's tile.
        Engine::Vector3 posOffset;                   ///< Carried, not read.
        Engine::Vector3 rotationOffset;              ///< Carried, not read.
        std::shared_ptr<Engine::Material> material;  ///< Put on the model.
        bool isDailyRewardUnlock = false;            ///< Obtained from the daily rewards (the shop's daily button).
        UnlockMethod unlockMethod = UnlockMethod::COINS;
        /// The price of a COINS skin, the videos needed for an ADS skin; the shop writes an ONBOARDING skin's price
        /// here each time it shows it.
        int value = 0;
        SpecialAbility specialAbility = SpecialAbility::NONE;
        float modifierAmount = 0;        ///< Carried, not read.
        std::string abilityDescription;  ///< The text of the shop's description box.

        /// Return whether the player owns the skin: a COINS skin of value 0 always, any other only when its
        /// "isUnlocked" key holds exactly 1.
        [[nodiscard]] bool isUnlocked() const;
        /// Store the skin as owned (1 under its "isUnlocked" key).
        void UnlockSkin() const;
        /// Return the rewarded videos watched toward the skin ("ADSWATCHED.<ID>", 0 when missing).
        [[nodiscard]] int adsWatched() const;
        /// Store the rewarded videos watched toward the skin.
        void SetAdsWatched(int watched) const;
        /// Take the skin type of `forObject`; nothing in the game calls it (the lists carry their types).
        void Init(const skinnedObject& forObject);

        /// Return "HAND" or "CARD".
        [[nodiscard]] static const char* TypeName(SkinType type);
        /// Return the skin type named `name` ("HAND", "CARD"), or none.
        [[nodiscard]] static std::optional<SkinType> ParseType(const std::string& name);
    };

    /// One list of skins of one type.
    struct skinnedObject {
        Skin::SkinType type = Skin::SkinType::HAND;  ///< The type of every skin in it.
        std::vector<Skin> skins;                     ///< In shop order; the first is the default active skin.

        /// Return the active skin: the first skin whose id is stored under "<type>_ActiveSkin" (default the first
        /// skin's id), owned or not; null when no skin has that id or the list is empty. Valid during the call.
        [[nodiscard]] const Skin* activeSkin() const;
        /// Store `skin`'s id under "<type>_ActiveSkin".
        void SetActiveSkin(const Skin& skin) const;
        /// Return the first skin with this id, or null. Valid during the call.
        [[nodiscard]] const Skin* Find(const std::string& id) const;
    };

    /// The message logged when a roll meets a list that is missing or empty; the type's name follows.
    static constexpr const char* kNoOpponentSkins = "No skins to roll for the opponent: ";
    /// The level id of a collected trade, which re-rolls the opponent.
    static constexpr const char* kTradingLevel = "Trading";

    /// The manager while its object lives; set when it is created.
    static inline Engine::InstanceSlot<SkinManager> instance;

    /// Raised after the opponent's skins are rolled; starts with an empty handler. Lives for the engine run.
    [[nodiscard]] static MulticastEvent<>& onOpponentSkinChanged();

    /// The lists: entry 0 the hand skins, entry 1 the card-back skins. Set by the scene builder.
    std::vector<skinnedObject> skinnedObjects;
    /// The opponent's rolled skins; none until rolled or when its list is empty.
    std::optional<Skin> opponentHandSkin;
    std::optional<Skin> opponentCardSkin;

    /// Return the first list of the current manager whose type is `type`, or null (also without a manager).
    [[nodiscard]] static skinnedObject* GetSkinnedObject(Skin::SkinType type);
    /// Roll a random skin of list 0 for the opponent's hand and one of list 1 for its card backs, then raise
    /// `onOpponentSkinChanged`. A missing or empty list rolls none and logs.
    void GetRandomOpponentSkin();

protected:
    /// Publish `instance`, follow the level completions for as long as the manager lives, and roll once.
    void Awake() override;
};

}  // namespace Game
