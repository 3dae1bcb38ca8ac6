#pragma once

namespace Game::internal {

/// The tick of a counting tween (`AnimCurrency`, `AnimNumber`): one light-impact pulse through `HapticUtil::Haptic`
/// when more than 0.2 s of real time have passed since the last tick of any counter, so counters running together
/// still tick at most five times a second. A tick the haptics switch refuses notes no time. Main thread.
void CounterHapticStep();

}  // namespace Game::internal
