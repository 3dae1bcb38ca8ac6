#pragma once

namespace Game::internal {

/// Return the cost of the highest pack tier bought ("HighestBoughtPacketTier", default 1) in the active balance
/// data, the tier index clamped to the data's tiers; 0 without balance data or tiers. The daily coins and the
/// wheel's coin pieces scale with it. Main thread.
[[nodiscard]] double HighestTierCost();

}  // namespace Game::internal
