#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/world/Sprite.h"
#include "game/trade/skins/SkinManager.h"

namespace Game {

/// One day of the daily-reward streak (scene data), with the flags `DailyRewardManager::Refresh` works out.
struct DailyReward {
    /// What the day pays.
    enum class Type { COINS, SKIN, GOLD_CARD, LEGENDARY_CARD };

    int day = 0;  ///< The 1-based position in the manager's list.
    std::shared_ptr<Engine::Sprite> icon;
    Type rewardType = Type::COINS;
    SkinManager::Skin::SkinType skinType = SkinManager::Skin::SkinType::HAND;  ///< The skin of a `SKIN` day.
    std::string skinID;
    bool isGoldCard = false;         ///< Carried, not read.
    std::function<void()> callback;  ///< Runs when the reward is collected; may be empty.
    bool isCurrentDay = false;
    bool isPastDay = false;
    bool isFutureDay = false;
    bool isCollected = false;  ///< The current period's reward was collected.

    /// Return whether the day was collected at least once: "reward." + day + ".claimed" holds 1.
    [[nodiscard]] bool isClaimedOnce() const;
    /// Store "reward." + day + ".claimed" as 1.
    void MarkClaimedOnce() const;
    /// Return the preference key "reward." + day + ".claimed".
    [[nodiscard]] std::string ClaimedKey() const;
};

}  // namespace Game
