#pragma once

namespace App {

/// Build the skin shop in the shop scene being built: `Game::ShopManager` with the hand and card-back sets and their
/// display model (a hand holding a card, in a studio of its own that a camera draws into the screen), and the screen
/// `Game::UIShop` with its tiles, tabs, action buttons, counter and description box. Hidden until the overlay's
/// skin-shop button opens it (`OpenSkinShop`).
void AddSkinShop();
/// Open the skin shop of the loaded shop scene; nothing without one. The overlay's skin-shop button calls it.
void OpenSkinShop();

}  // namespace App
