/*
 * Shows one boost either as an offer or as a running timer. `Start` and `ActivateUpgrade` both
 * lead to `Follow`, which binds the expiry handler and switches to the running view; the
 * `ClearExpired` call in `Update` can later raise that expiry, and `OnExpired` switches back.
 */
#include "game/trade/kit/TimedUpgradeManager.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/trade/kit/TimedUpgrade.h"
#include "game/trade/kit/TimedUpgrades.h"

namespace Game {

namespace {

// Seconds of game time between two refreshes of the time left.
constexpr float kTickSeconds = 1;

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* alive = object.Get()) alive->SetActive(shown);
}

}  // namespace

void TimedUpgradeManager::Start()
{
    if (std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Get(upgradeID)) Follow(std::move(boost));
}

void TimedUpgradeManager::ActivateUpgrade()
{
    Follow(TimedUpgrades::Add(upgradeID, seconds, maxSeconds));
}

// `boost` must not be null, as its event is used unchecked.
void TimedUpgradeManager::Follow(std::shared_ptr<TimedUpgrade> boost)
{
    upgrade = std::move(boost);
    ShowTimeLeft();
    // One expiry handler, for the boost followed now, released with the offer.
    expired.Disconnect();
    expired = upgrade->onExpire.Connect(*this, [this] { OnExpired(); });
    OnStarted();
}

void TimedUpgradeManager::ShowTimeLeft()
{
    Engine::Text* timer = activeTimer.Get();
    if (timer == nullptr || !upgrade) return;
    timer->text = upgrade->GetTimeLeftString();
    timer->SetDirty();
}

void TimedUpgradeManager::OnStarted()
{
    Show(upgradeAvailable, false);
    Show(upgradeActive, true);
}

void TimedUpgradeManager::OnExpired()
{
    Show(upgradeAvailable, true);
    Show(upgradeActive, false);
}

void TimedUpgradeManager::Update()
{
    // With `lastTick` at 10, a frame at 11.0 still waits and one at 11.5 refreshes.
    if (Engine::Time::timeF() - lastTick <= kTickSeconds) return;
    ShowTimeLeft();
    lastTick = Engine::Time::timeF();
    // Clears the expired boosts of the whole store, not just this one; `OnExpired` runs through
    // the followed boost's own event.
    TimedUpgrades::ClearExpired();
}

}  // namespace Game
