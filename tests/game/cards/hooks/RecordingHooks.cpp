/*
 * Adds and compares money with the same rounding up, so a balance of 3 covers a price of 2.1 but
 * not one of 3.2, and the log shows the rounded amount.
 */
#include "tests/game/cards/hooks/RecordingHooks.h"

#include <cmath>
#include <cstdio>

namespace GameTests {

void RecordingCurrencies::AddMoney(double amount, bool noEvent)
{
    money += std::ceil(amount);
    calls.push_back("AddMoney(" + std::to_string(static_cast<long long>(std::ceil(amount))) +
                    (noEvent ? ", no event)" : ")"));
}

bool RecordingCurrencies::CanAfford(double amount)
{
    return money >= std::ceil(amount);
}

std::string RecordingCurrencies::Format(double value, int /*decimalPlaces*/, bool /*useSymbol*/)
{
    // The cast drops the fraction: 999.9 reads as "999", while 1500 reads as "1.5K".
    if (value < 1000) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.1fK", value / 1000);
    return text;
}

}  // namespace GameTests
