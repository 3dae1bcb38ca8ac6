/*
 * Creates the one money object on demand and drops it when the engine shuts down. The cards'
 * adapter calls `money` for each request instead of keeping a reference, so it stays valid when a
 * later run gets a new object.
 */
#include "game/trade/currency/Currencies.h"

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/tweens/CurrencyFormatHook.h"
#include "game/trade/currency/Currency.h"
#include "game/trade/currency/Money.h"

namespace Game {

namespace {

// The currency as the cards see it; it holds nothing, so one object serves every run.
class CardsCurrencies final : public ICurrencies {
public:
    double Money() override { return Currencies::money().amount(); }
    void AddMoney(double amount, bool noEvent) override { Currencies::money().Add(amount, noEvent); }
    bool CanAfford(double amount) override { return Currencies::money().CanAfford(amount); }
    std::string Format(double value, int decimalPlaces, bool useSymbol) override
    {
        return Currency::Format(value, decimalPlaces, useSymbol);
    }
};

}  // namespace

Money& Currencies::money()
{
    static std::optional<Game::Money> held;
    static bool resetRegistered = false;
    if (!held) held.emplace();
    // A call made before the engine runs still creates the object, and the reset is registered by
    // the first call that finds the engine running.
    if (!resetRegistered && Engine::IsRunning()) {
        resetRegistered = true;
        Engine::OnShutdown([] {
            held.reset();
            // Cleared too, so that the next run registers its own reset.
            resetRegistered = false;
        });
    }
    return *held;
}

void Currencies::Register()
{
    static CardsCurrencies cards;
    UpwardHook<ICurrencies>::Set([] { return &cards; });
    CurrencyFormatHook::Set(&Currency::Format);
}

}  // namespace Game
