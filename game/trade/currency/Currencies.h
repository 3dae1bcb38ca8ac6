#pragma once

namespace Game {

class Money;

/// Holds the game's single currency and tells the libraries below where to find it.
///
/// `money` is created at its first use in an engine run (writing the default amount when the store has none) and
/// lives for the run; the next engine run creates it afresh from the store. Main thread.
class Currencies {
public:
    Currencies() = delete;

    /// Return the soft currency.
    [[nodiscard]] static Money& money();

    /// Register the currency with the libraries below, for this engine run: the cards' `UpwardHook<ICurrencies>`
    /// (balance, spending and `Currency::Format`) and the foundation's counting tweens (`CurrencyFormatHook`).
    /// The game scene's builder calls it.
    static void Register();
};

}  // namespace Game
