#pragma once

#include <string>

namespace Game {
class IHud;
}  // namespace Game

namespace Game::internal {

// The pack shop's and the booster pick's calls upwards, each giving the neutral result when nothing is registered.

// Return the main overlay, or null.
IHud* Hud();
// Return whether the player can afford `price`; false without a currency.
bool CanAfford(double price);
// Return `Currency.Format(value, 1, false)`; empty without a currency.
std::string FormatPrice(double value);
// Hide the shop's cross-promotion square when there is one.
void HideCrossPromoSquare();

}  // namespace Game::internal
