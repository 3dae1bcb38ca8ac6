#pragma once

namespace App {

/// Build the VIP card offer (`Game::UIVIPOffer`) in the shop scene being built: the offer box with its two card
/// views, the scratch surfaces with their managers, the mystery cover and the wheel. Hidden until the shop stage
/// shows it.
void AddVipOffer();

}  // namespace App
