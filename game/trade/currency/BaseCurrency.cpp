/*
 * Keeps an amount as text in the preference store, with a cached number in front of it. The first
 * `amount` call parses the stored text, and later calls return the cache. `Add` and `Set` both end
 * in `Store`, which updates the store and the cache before it raises the event, so a handler that
 * reads the amount gets the new one.
 */
#include "game/trade/currency/BaseCurrency.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/NumberText.h"

namespace Game {

BaseCurrency::BaseCurrency(std::string id, double defaultAmount) : key(std::move(id))
{
    if (!Engine::PlayerPrefs::HasKey(key))
        Engine::PlayerPrefs::SetString(key, Engine::NumberText::Format(defaultAmount));
}

double BaseCurrency::amount()
{
    if (!dirty) return _cachedAmount;
    const std::string stored = Engine::PlayerPrefs::GetString(key, "0");
    const std::optional<double> parsed = Engine::NumberText::TryParseDouble(stored);
    if (!parsed || std::isnan(*parsed)) {
        Engine::Debug::LogError("Currency " + key + ": the stored amount \"" + stored +
                                "\" is not a number; it reads as " + Engine::NumberText::Format(kLoadFloor) + ".");
    }
    const double value = parsed && !std::isnan(*parsed) ? *parsed : 0;
    _cachedAmount = value < kLoadFloor ? kLoadFloor : value;
    dirty = false;
    return _cachedAmount;
}

void BaseCurrency::Add(double amt, bool noEvent)
{
    // The load floor applies before the sum when nothing is cached yet: a stored "3" plus 5 gives
    // 15.
    Store(std::ceil(amt) + amount(), noEvent);
}

void BaseCurrency::Set(double amt, bool noEvent)
{
    Store(std::ceil(amt), noEvent);
}

bool BaseCurrency::CanAfford(double amt)
{
    return amount() >= std::ceil(amt);
}

void BaseCurrency::Store(double value, bool noEvent)
{
    // The cache is the written value: no reload, so a spend below 10 shows until the next run.
    Engine::PlayerPrefs::SetString(key, Engine::NumberText::Format(value));
    _cachedAmount = value;
    dirty = false;
    if (!noEvent) onChanged.Raise();
}

}  // namespace Game
