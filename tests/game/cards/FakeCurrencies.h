#pragma once

#include <string>

#include "game/cards/hooks/ICurrencies.h"

namespace GameTests {

/// A soft currency for the card tests: a balance in memory, the ceiling rules of adding and affording, and the
/// amount text of amounts below 1000 (grouped, no decimals, "$" first with the symbol). `Install` registers it as
/// the cards' currency for the running engine; it must outlive the engine's use of it.
class FakeCurrencies final : public Game::ICurrencies {
public:
    double money = 10;           ///< The balance.
    int lastDecimalPlaces = -1;  ///< What the latest `Format` was asked: decimal places,
    bool lastUseSymbol = false;  ///< and the symbol.

    /// Register this fake through `UpwardHook<ICurrencies>` until the engine shuts down.
    void Install();

    [[nodiscard]] double Money() override { return money; }
    void AddMoney(double amount, bool noEvent) override;
    [[nodiscard]] bool CanAfford(double amount) override;
    [[nodiscard]] std::string Format(double value, int decimalPlaces, bool useSymbol) override;
};

}  // namespace GameTests
