#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

class UIUpgrade;

/// One levelled upgrade of the idle-progression kit (see LevelManager.h), bought with money through its button
/// (`UIUpgrade`). Its level is kept in "upgrade." + `saveID`. A level costs `baseCost` + ceil((level + 1) ^
/// `baseExpo`) + `costMultiplier` x (level + 1), the power, ceiling and product in single precision and the sum in
/// double: 201, 303, 406 and 508 for levels 0 to 3 with the defaults. Main thread.
class Upgrade : public Engine::Behaviour {
public:
    /// Prefix of the preference of an upgrade's level, followed by its `saveID`.
    static constexpr const char* kLevelKeyPrefix = "upgrade.";
    /// The ids that publish themselves in the statics below.
    static constexpr const char* kElectricityId = "electricity";
    static constexpr const char* kRidersId = "riders";
    static constexpr const char* kPriceId = "price";

    /// The upgrade with id "electricity", set when it is created.
    static inline Engine::InstanceSlot<Upgrade> electricity;
    /// The upgrade with id "riders", set when it is created.
    static inline Engine::InstanceSlot<Upgrade> riders;
    /// The upgrade with id "price", set when it is created; its effect grows with the prestige multiplier.
    static inline Engine::InstanceSlot<Upgrade> price;

    Engine::Ref<UIUpgrade> uiElement;  ///< Its button; initialised when the upgrade starts.
    std::string id;
    std::string saveID;  ///< The key part of its level preference; copied from `id` when it is created.
    std::string displayName;
    Engine::Color color = Engine::Color::white;  ///< The base colour of its button's recolourable widgets.
    std::string affectPrefix = "+";
    std::string affectSuffix = "%";
    float baseAffect = 0;          ///< Carried, not read.
    float affectMultiplier = 100;  ///< The effect per level.
    int maxLevel = -1;             ///< The highest level; 0 or less: none.
    int baseCost = 100;
    float costMultiplier = 100;
    float baseExpo = 1.5f;
    float expoLevelBoost = 0;   ///< Carried, not read.
    int level = 0;              ///< The level, as last read from or written to its preference.
    int rewardedVideoHeat = 0;  ///< How many rounds of `UpgradeManager::ProcessRVLogic` found it unaffordable.

    /// Raised after each level gained; starts with an empty handler.
    MulticastEvent<> onUpgrade{[] {}};

    /// Re-read the level from its preference and refresh the button.
    virtual void Refresh();
    /// Gain `amount` levels: refused (false) when that passes a `maxLevel` above 0; otherwise save, refresh, raise
    /// `onUpgrade` and `GameEvents::BuyUpgrade`, and return true.
    virtual bool AddProgress(int amount);
    /// Return `affectMultiplier` x `level`, times `LevelManager::prestigeMultiplier` for the "price" upgrade.
    [[nodiscard]] virtual float GetAffect() const;
    /// Return the cost of the next level (see above).
    [[nodiscard]] virtual double GetCost() const;
    /// Return "" at level 0, else `affectPrefix` + the effect as a decimal number + `affectSuffix` ("+200%").
    [[nodiscard]] virtual std::string GetAffectString() const;
    /// Store `level` under "upgrade." + `saveID`.
    virtual void Save();
    /// Go back to level 0: save and refresh.
    void ResetUpgrade();

    /// Return the preference key of the level.
    [[nodiscard]] std::string LevelKey() const;

protected:
    /// Copy the id to `saveID`, publish the static slot of its id and read the level.
    void Awake() override;
    /// Initialise the button with this upgrade and refresh.
    void Start() override;
};

}  // namespace Game
