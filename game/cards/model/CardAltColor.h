#pragma once

namespace Game {

/// Colour scheme of a card design in the alternative card look.
enum class cardAltColor { BLUE = 0, RED = 1, ORANGE = 2 };

}  // namespace Game
