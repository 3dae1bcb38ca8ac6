/*
 * Runs the daily streak from a few player preferences: three times, the current day and the
 * first-opening mark. `Refresh` turns them into the day flags of `rewards` and opens the screen;
 * it runs at start, on shop visits and after a collection. `CollectReward` checks the elapsed
 * time, stores the new one, pays by reward type, moves the day on and refreshes again. The flags
 * are derived and not stored, so whatever changes a time or the day must call `Refresh` before the
 * tiles are filled.
 */
#include "game/trade/daily/DailyRewardManager.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/TimeSpan.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/tweens/AnimCoinUp.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/internal/RunScoped.h"
#include "game/trade/internal/TierCost.h"
#include "game/trade/skinshop/UIShop.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace Game {

namespace {

// Used both as the length of the flight and as the delay before the coin is destroyed, so the two
// end together.
constexpr float kCoinFlightSeconds = 3;
constexpr float kCoinSpeed = 1.5f;

// Wraps the event so that `internal::RunScoped` has a type to build, with a first handler that
// does nothing.
struct DailyEvents {
    MulticastEvent<> onCollectDailyReward{[] {}};
};

std::optional<Engine::DateTime> ReadTime(const char* key)
{
    return LocalClock::ParseDate(Engine::PlayerPrefs::GetString(key));
}

void WriteTime(const char* key, Engine::DateTime time)
{
    Engine::PlayerPrefs::SetString(key, LocalClock::FormatDate(time));
}

void HideScreen()
{
    if (UIDailyReward* screen = UIDailyReward::instance.Get()) screen->Hide();
}

}  // namespace

MulticastEvent<>& DailyRewardManager::onCollectDailyReward()
{
    return internal::RunScoped<DailyEvents>().onCollectDailyReward;
}

int DailyRewardManager::currentDay()
{
    const int day = Engine::PlayerPrefs::GetInt(kDayKey, 1);
    const DailyRewardManager* manager = instance.Get();
    // A list shortened by an update leaves a stored day past its end.
    const int days = manager != nullptr ? static_cast<int>(manager->rewards.size()) : 0;
    // Without a manager `days` is 0 and the answer is 1. With seven days a stored 8 reads as 1
    // too, while the stored value stays 8 until `SetCurrentDay` runs.
    return day >= 1 && day <= days ? day : 1;
}

void DailyRewardManager::SetCurrentDay(int day)
{
    Engine::PlayerPrefs::SetInt(kDayKey, day);
}

bool DailyRewardManager::isFirstAppLaunch()
{
    return Engine::PlayerPrefs::GetInt(kFirstAppLaunchKey, 1) == 1;
}

void DailyRewardManager::SetFirstAppLaunch(bool first)
{
    Engine::PlayerPrefs::SetInt(kFirstAppLaunchKey, first ? 1 : 0);
}

Engine::DateTime DailyRewardManager::Now()
{
    // Drops the fraction that the stored text cannot hold: 12:00:00.9 becomes 12:00:00, the same
    // time that is read back later.
    const std::int64_t ticks = LocalClock::NowTicks();
    return Engine::DateTime::FromTicks(ticks - ticks % LocalClock::kTicksPerSecond, Engine::DateTimeKind::Local);
}

std::optional<double> DailyRewardManager::ElapsedSinceCollect()
{
    const std::optional<Engine::DateTime> last = ReadTime(kLastCollectedKey);
    if (!last) return std::nullopt;
    // Negative when the clock has been set back behind the stored time; `CollectReward` then
    // answers as if the reward was already collected.
    return (Now() - *last).TotalSeconds();
}

void DailyRewardManager::Awake()
{
    // Has to be set before `Start`: its `Refresh` calls the static `currentDay`, which finds the
    // length of the list through this slot and would otherwise answer day 1.
    instance = *this;
}

void DailyRewardManager::Start()
{
    (void)GameEvents::onShopShown().Connect(*this, [this] { OnShopShown(); });
    Refresh();
}

void DailyRewardManager::OnShopShown()
{
    // Until the tutorial is complete the first-launch mark stays set, so visits fall through to
    // the plain `Refresh` below, which then keeps the screen closed.
    if (isFirstAppLaunch() && FTUEManager::isFTUEComplete()) {
        // Cleared before `Refresh`, which returns early while the mark is set. `Refresh` may
        // therefore open the screen itself, and the visibility test below keeps `Show` from
        // running twice and rebuilding the tiles.
        SetFirstAppLaunch(false);
        // The day flags date from an earlier visit; worked out now, the first day's tile takes its tap.
        Refresh();
        if (UIDailyReward* screen = UIDailyReward::instance.Get(); screen != nullptr && !screen->isVisible()) {
            screen->Show();
        }
        return;
    }
    Refresh();
}

void DailyRewardManager::Refresh()
{
    const Engine::DateTime now = Now();
    const double period = rewardPeriod;
    // The three times are kept as a set: if one is missing or damaged, all are written afresh.
    if (!ReadTime(kFirstLaunchKey) || !ReadTime(kLastLaunchKey) || !ReadTime(kLastCollectedKey)) {
        WriteTime(kFirstLaunchKey, now);
        WriteTime(kLastLaunchKey, now);
        WriteTime(kLastCollectedKey, now.AddSeconds(-period));
    }
    const Engine::DateTime firstLaunch = ReadTime(kFirstLaunchKey).value_or(now);
    const Engine::DateTime lastLaunch = ReadTime(kLastLaunchKey).value_or(now);
    const Engine::DateTime lastCollected = ReadTime(kLastCollectedKey).value_or(now);
    Engine::Debug::Log(Engine::NumberText::Format((now - lastLaunch).TotalHours()) + " hours since app last launched");
    Engine::Debug::Log(Engine::NumberText::Format((now - firstLaunch).TotalDays()) + " days since app first launched");

    const double elapsed = (now - lastCollected).TotalSeconds();
    // With a period of 82800 seconds the streak breaks from 165600 seconds, which is 46 hours.
    // `elapsed` keeps its old value on purpose of the steps below: the days read as uncollected
    // and the screen opens in this same pass.
    if (elapsed >= 2 * period) {
        WriteTime(kLastCollectedKey, now.AddSeconds(-period));
        SetCurrentDay(1);
    }
    const int day = currentDay();
    for (DailyReward& reward : rewards) {
        reward.isPastDay = reward.day < day;
        reward.isFutureDay = reward.day > day;
        reward.isCurrentDay = reward.day == day;
        reward.isCollected = elapsed <= period;
    }
    // `Refresh` also runs on shop visits and after collections, so this holds the time of the last
    // refresh rather than of an app start.
    WriteTime(kLastLaunchKey, now);

    // Flags and times are up to date by now, but the very first opening is left to `OnShopShown`.
    if (isFirstAppLaunch()) return;
    if (elapsed >= period) {
        if (UIDailyReward* screen = UIDailyReward::instance.Get()) screen->Show();
    }
}

// Nothing is stored or paid until the time checks and the lookup have passed. A streak found
// broken here is only reset by `Refresh`; it pays nothing in this call.
void DailyRewardManager::CollectReward()
{
    const double period = rewardPeriod;
    const std::optional<double> elapsed = ElapsedSinceCollect();
    if (!elapsed) {
        // A damaged time counts as empty: the refresh starts the three times afresh, making a reward due.
        Refresh();
        return;
    }
    if (*elapsed >= 2 * period) {
        Engine::Debug::Log("Can't collect - more than 1 day expired");
        Refresh();
        return;
    }
    if (*elapsed <= period) {
        Engine::Debug::Log("Can't collect - already collected today");
        return;
    }
    const int day = currentDay();
    DailyReward* found = GetReward(day);
    // Happens with an empty list, where `currentDay` still answers 1.
    if (found == nullptr) {
        Engine::Debug::LogError("There is no daily reward for day " + std::to_string(day), this);
        return;
    }
    const DailyReward reward = *found;  // the list may change under the payment's callbacks

    // Stored before the event, the callback and the payment, so a second call made from any of
    // them finds almost no time elapsed and is turned away.
    WriteTime(kLastCollectedKey, Now());
    onCollectDailyReward().Raise();
    if (reward.callback) reward.callback();
    if (UIDailyReward* screen = UIDailyReward::instance.Get()) {
        // Stays disabled until `UIDailyReward::Show` enables it again.
        if (Engine::Button* collect = screen->collectButton.Get()) collect->interactable = false;
    }
    switch (reward.rewardType) {
        case DailyReward::Type::SKIN:
            // A skin is given once; when the streak comes round to this day again, it pays the
            // day's coins instead.
            if (!reward.isClaimedOnce()) {
                UIShop::UnlockAndActivateSkin(reward.skinType, reward.skinID);
                HideScreen();
                reward.MarkClaimedOnce();
                break;
            }
            PayCoins(reward);
            break;
        case DailyReward::Type::COINS:
            PayCoins(reward);
            break;
        case DailyReward::Type::GOLD_CARD:
        case DailyReward::Type::LEGENDARY_CARD:
            PayCard(reward);
            break;
    }

    Engine::Debug::Log("Daily Reward Collected - Day " + std::to_string(reward.day));
    int next = day + 1;
    // With seven days, collecting day 7 gives 8, which wraps to 1.
    if (next > static_cast<int>(rewards.size())) next = 1;
    SetCurrentDay(next);
    // The elapsed time is now close to zero, so this marks the next day as current but collected
    // and does not open the screen.
    Refresh();
    // The tiles on screen show the day just collected; they follow the new state, as they do when the screen opens.
    if (UIDailyReward* screen = UIDailyReward::instance.Get(); screen != nullptr && screen->isVisible()) {
        screen->Populate();
    }
}

void DailyRewardManager::PayCoins(const DailyReward& reward)
{
    // The money is added at once and the flying coins are only for show. The screen hides when the
    // routine ends, after 30 x 0.05 = 1.5 seconds.
    Currencies::money().Add(GetRewardCoins(reward.day), false);
    StartRoutine(SpawnCoins(kCoinCount, HideScreen));
    reward.MarkClaimedOnce();
}

// Gives the card and also adds its value to the money. When no card can be drawn it logs, marks
// the day and returns, and `CollectReward` still moves the streak on.
void DailyRewardManager::PayCard(const DailyReward& reward)
{
    CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr || database->cardPackets.empty()) {
        Engine::Debug::LogError("No card pack for the daily card reward", this);
        reward.MarkClaimedOnce();
        return;
    }
    const int tier = Engine::PlayerPrefs::GetInt(kTierKey, 1);
    // The first pack is the fallback when no pack has the stored tier; otherwise the first match
    // wins.
    std::shared_ptr<CardPackMetaData> pack = database->cardPackets.front();
    for (const auto& candidate : database->cardPackets) {
        if (candidate && candidate->tier == tier) {
            pack = candidate;
            break;
        }
    }
    const CardDatabase::RolledCard rolled = reward.rewardType == DailyReward::Type::GOLD_CARD
                                                ? database->RollGoldCard(pack)
                                                : database->RollLegendaryCard(pack);
    if (!rolled.cardMetaData || !rolled.cardInstanceData) {
        Engine::Debug::LogError("No card could be drawn for the daily card reward", this);
        reward.MarkClaimedOnce();
        return;
    }
    if (UIDailyReward* screen = UIDailyReward::instance.Get()) {
        screen->ShowCard(pack, rolled.cardMetaData, rolled.cardInstanceData);
    }
    database->SavePulledCard(*rolled.cardMetaData, rolled.cardInstanceData);
    Currencies::money().Add(rolled.cardInstanceData->GetValue(*rolled.cardMetaData, false), false);
    reward.MarkClaimedOnce();
}

DailyReward* DailyRewardManager::GetReward(int day)
{
    if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
    // Points into `rewards`, so it must not be kept across a change of the list; `CollectReward`
    // copies the entry for that reason.
    return &rewards[static_cast<std::size_t>(day - 1)];
}

DailyReward* DailyRewardManager::currentReward()
{
    return GetReward(currentDay());
}

double DailyRewardManager::GetRewardCoins(int day)
{
    const auto cost = static_cast<float>(internal::HighestTierCost());
    const auto days = static_cast<float>(day);
    // The second term is a floor of 100 coins per day. On day 3 a cost of 40 gives max(120, 300) =
    // 300, and a cost of 250 gives 750.
    return std::max(days * cost, days * 100.0f);
}

void DailyRewardManager::SetRewardCallback(int day, std::function<void()> action)
{
    // A day outside the list is ignored and the action dropped.
    if (DailyReward* reward = GetReward(day)) reward->callback = std::move(action);
}

// The parameters are taken by value because the routine outlives the call that starts it. It also
// waits after the last coin, and with `n` at 0 goes straight to the callback.
Engine::Routine DailyRewardManager::SpawnCoins(int n, std::function<void()> callback)
{
    for (int i = 0; i < n; ++i) {
        SpawnCoin();
        co_await Engine::WaitForSecondsRealtime{kCoinIntervalSeconds};
    }
    if (callback) callback();
}

void DailyRewardManager::SpawnCoin()
{
    Engine::GameObject* source = coinTemplate.Get();
    // Without a template no coins fly, but `SpawnCoins` keeps its pace and still runs its
    // callback.
    if (source == nullptr) return;
    Engine::GameObject* coin = Engine::Instantiate(*source, source->transform().parent());
    if (coin == nullptr) return;
    coin->SetActive(true);
    AnimCoinUp* flight = coin->GetComponent<AnimCoinUp>();
    // The template from `BuildCoin` has only an image, so the flight component is added to the
    // copy.
    if (flight == nullptr) flight = &coin->AddComponent<AnimCoinUp>();
    flight->Animate(kCoinFlightSeconds, kCoinSpeed);
    Engine::Destroy(*coin, kCoinFlightSeconds);  // off screen by then
}

}  // namespace Game
