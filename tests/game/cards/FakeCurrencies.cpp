/*
 * Keeps a balance in memory, adds and compares amounts rounded up to whole units, and records how
 * its text was asked for.
 */
#include "tests/game/cards/FakeCurrencies.h"

#include <cmath>

#include "engine/runtime/NumberText.h"
#include "game/foundation/hooks/UpwardHook.h"

namespace GameTests {

void FakeCurrencies::Install()
{
    Game::UpwardHook<Game::ICurrencies>::Set([this]() -> Game::ICurrencies* { return this; });
}

void FakeCurrencies::AddMoney(double amount, bool /*noEvent*/)
{
    money += std::ceil(amount);
}

bool FakeCurrencies::CanAfford(double amount)
{
    // With a balance of 10, an amount of 9.5 rounds to 10 and passes, while 10.1 rounds to 11 and
    // fails.
    return money >= std::ceil(amount);
}

std::string FakeCurrencies::Format(double value, int decimalPlaces, bool useSymbol)
{
    lastDecimalPlaces = decimalPlaces;
    lastUseSymbol = useSymbol;
    return (useSymbol ? "$" : "") + Engine::NumberText::Format(value, "N0");
}

}  // namespace GameTests
