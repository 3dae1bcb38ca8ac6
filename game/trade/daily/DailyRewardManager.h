#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/runtime/DateTime.h"
#include "game/foundation/events/MulticastEvent.h"
#include "game/trade/daily/DailyReward.h"

namespace Game {

// Daily rewards
// =============
//
// A streak of at most seven days, one reward each. Once per `rewardPeriod` (23 hours) the reward of the current day
// can be collected, which moves the streak on (after the last day back to day 1); two whole periods without a
// collection break the streak back to day 1 and make a reward due at once.
//
// Stored times ("firstLaunch", "lastLaunch", "lastCollectedDailyReward") are the local date-time in the one
// invariant text "MM/dd/yyyy HH:mm:ss" (`LocalClock::FormatDate`); a text that does not parse counts as empty, so
// `Refresh` initialises all three. "Now" is taken to the whole second, for writes and for every elapsed time, so
// the edges at one and two periods are exact. "dailyRewardDay" outside 1..N reads as 1.
//
// On every shop visit (`GameEvents::onShopShown`) the manager either opens the screen for the first time after the
// first trade or runs `Refresh`, which opens it when a reward is due. Main thread.

/// The daily-reward streak: its stored state, whether a reward is due, and the payment.
class DailyRewardManager final : public Engine::Behaviour {
public:
    static constexpr const char* kFirstLaunchKey = "firstLaunch";
    static constexpr const char* kLastLaunchKey = "lastLaunch";
    static constexpr const char* kLastCollectedKey = "lastCollectedDailyReward";
    static constexpr const char* kDayKey = "dailyRewardDay";
    static constexpr const char* kFirstAppLaunchKey = "isFirstLaunch";
    static constexpr const char* kTierKey = "HighestBoughtPacketTier";
    /// Flying coins when coins are paid.
    static constexpr int kCoinCount = 30;
    /// Real seconds between two flying coins.
    static constexpr double kCoinIntervalSeconds = 0.05;

    /// The manager while its object lives; set when it is created.
    static inline Engine::InstanceSlot<DailyRewardManager> instance;
    /// Raised on every successful collection; starts with an empty handler.
    [[nodiscard]] static MulticastEvent<>& onCollectDailyReward();

    std::vector<DailyReward> rewards;              ///< At most 7 days, day 1 first (scene data).
    Engine::Ref<Engine::GameObject> coinTemplate;  ///< The flying coin, copied under its parent.
    int rewardPeriod = 82800;                      ///< Seconds between two collections.

    /// Return the current day of the streak: "dailyRewardDay" (default 1), read as 1 outside 1..`rewards.size()`.
    [[nodiscard]] static int currentDay();
    /// Store the current day.
    static void SetCurrentDay(int day);
    /// Return whether the screen has not yet opened after the first trade: "isFirstLaunch" holds 1 (default 1).
    [[nodiscard]] static bool isFirstAppLaunch();
    /// Store "isFirstLaunch" as 1 (true) or 0.
    static void SetFirstAppLaunch(bool first);

    /// Initialise missing times, reset a broken streak, work out the day flags and open the screen when a reward
    /// is due.
    void Refresh();
    /// Collect the current day's reward when the period allows.
    void CollectReward();
    /// Return the entry of `day` (1-based), or null outside the list.
    [[nodiscard]] DailyReward* GetReward(int day);
    /// Return the current day's entry, or null.
    [[nodiscard]] DailyReward* currentReward();
    /// Return the coins of a coin reward on `day`: max(day x cost, day x 100) in single precision, with the cost of
    /// the highest pack tier bought (clamped to the balance's tiers).
    [[nodiscard]] static double GetRewardCoins(int day);
    /// Set the callback of `day`'s reward.
    void SetRewardCallback(int day, std::function<void()> action);
    /// A routine: `n` flying coins, one every 0.05 s of real time, then `callback`.
    Engine::Routine SpawnCoins(int n, std::function<void()> callback);
    /// Make one flying coin from `coinTemplate`.
    void SpawnCoin();

    /// Return the present local time to the whole second.
    [[nodiscard]] static Engine::DateTime Now();
    /// Return the seconds from the stored "lastCollectedDailyReward" to now, or none when it is missing or does not
    /// parse.
    [[nodiscard]] static std::optional<double> ElapsedSinceCollect();

protected:
    void Awake() override;
    /// Subscribe to the shop visits, then `Refresh`.
    void Start() override;

private:
    void OnShopShown();
    void PayCoins(const DailyReward& reward);
    void PayCard(const DailyReward& reward);
};

}  // namespace Game
