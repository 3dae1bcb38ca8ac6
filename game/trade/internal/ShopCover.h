#pragma once

namespace Game::internal {

/// Cover or uncover the pack shop for a screen over it: the shelves stop or start taking clicks
/// (`ShopShelf::isActive`) and, when the pack shop screen exists, its buttons and overlay camera hide or show.
/// Main thread.
void CoverShop(bool covered);

}  // namespace Game::internal
