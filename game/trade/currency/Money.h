#pragma once

#include "game/trade/currency/BaseCurrency.h"

namespace Game {

/// The game's one soft currency: "money", 10 on a fresh install. The single instance is `Currencies::money`.
class Money final : public BaseCurrency {
public:
    /// The preference key of the amount.
    static constexpr const char* kId = "money";
    /// The amount of a fresh install.
    static constexpr double kDefaultAmount = 10;

    Money() : BaseCurrency(kId, kDefaultAmount) {}
};

}  // namespace Game
