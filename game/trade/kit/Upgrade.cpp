/*
 * Keeps an upgrade's level in the preferences and derives its cost and effect from it. The stored
 * value is the authority: Refresh re-reads it, so a change to the level has to go through Save
 * before Refresh. AddProgress does this, then tells its own listeners and the game-wide event.
 */
#include "game/trade/kit/Upgrade.h"

#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"
#include "game/foundation/events/GameEvents.h"
#include "game/trade/kit/LevelManager.h"
#include "game/trade/kit/UIUpgrade.h"

namespace Game {

std::string Upgrade::LevelKey() const
{
    return std::string(kLevelKeyPrefix) + saveID;
}

void Upgrade::Awake()
{
    saveID = id;
    if (id == kElectricityId) electricity = *this;
    if (id == kRidersId) riders = *this;
    if (id == kPriceId) price = *this;
    level = Engine::PlayerPrefs::GetInt(LevelKey(), 0);
}

void Upgrade::Start()
{
    if (UIUpgrade* button = uiElement.Get()) button->Init(*this);
    Refresh();
}

void Upgrade::Refresh()
{
    level = Engine::PlayerPrefs::GetInt(LevelKey(), 0);
    if (UIUpgrade* button = uiElement.Get()) button->Refresh();
}

bool Upgrade::AddProgress(int amount)
{
    // The sum is widened so that it cannot overflow an int. With maxLevel 5 and level 4, an amount
    // of 1 passes and 2 is refused whole.
    if (maxLevel > 0 && static_cast<long long>(level) + amount > maxLevel) return false;
    level += amount;
    // Must precede Refresh, which would otherwise read the old level back and lose the gain.
    Save();
    Refresh();
    onUpgrade.Raise();
    GameEvents::BuyUpgrade(*this);
    return true;
}

float Upgrade::GetAffect() const
{
    float affect = affectMultiplier * static_cast<float>(level);
    if (id == kPriceId) affect *= static_cast<float>(LevelManager::prestigeMultiplier());
    return affect;
}

double Upgrade::GetCost() const
{
    // Single precision for the curve, as tuned; only the sum is double.
    const float next = static_cast<float>(level + 1);
    // At level 1 with the defaults, 2 ^ 1.5 is about 2.83 and rounds up to 3; with 200 linear and
    // 100 base the cost is 303.
    const float curve = std::ceil(std::pow(next, baseExpo));
    const float linear = costMultiplier * next;
    return static_cast<double>(baseCost) + static_cast<double>(curve) + static_cast<double>(linear);
}

std::string Upgrade::GetAffectString() const
{
    if (level == 0) return {};
    return affectPrefix + Engine::NumberText::Format(GetAffect()) + affectSuffix;
}

void Upgrade::Save()
{
    Engine::PlayerPrefs::SetInt(LevelKey(), level);
}

void Upgrade::ResetUpgrade()
{
    level = 0;
    Save();
    Refresh();
}

}  // namespace Game
