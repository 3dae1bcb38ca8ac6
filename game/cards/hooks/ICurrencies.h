#pragma once

#include <string>

namespace Game {

/// The soft currency, as the cards see it (`Currencies.money` and `Currency.Format` of the trade library): the
/// trade library implements it and registers through `UpwardHook<ICurrencies>`. Main thread.
class ICurrencies {
public:
    /// The line logged once when the currency is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No currency is registered; nothing can be bought or paid.";

    virtual ~ICurrencies() = default;
    /// Return the player's balance (`Currencies.money.amount`).
    [[nodiscard]] virtual double Money() = 0;
    /// Add the ceiling of `amount` to the balance; negative amounts spend. The change event is raised unless
    /// `noEvent`.
    virtual void AddMoney(double amount, bool noEvent) = 0;
    /// Return whether the balance covers the ceiling of `amount`.
    [[nodiscard]] virtual bool CanAfford(double amount) = 0;
    /// Return the display text of an amount (`Currency.Format`): magnitude suffixes from 1000 on.
    [[nodiscard]] virtual std::string Format(double value, int decimalPlaces, bool useSymbol) = 0;
};

}  // namespace Game
