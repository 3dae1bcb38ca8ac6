#pragma once

#include "game/foundation/events/MulticastEvent.h"

namespace Game {

/// The scene's swipe detector (`SimpleSwipeManager` of the shop scene's props), as the card stages see it: they
/// listen to its swipes through a `HookRef<ISwipeDetector>` field that the scene sets. Main thread.
class ISwipeDetector {
public:
    virtual ~ISwipeDetector() = default;
    /// Raised once per press that travels past the threshold, with the signed travel as a fraction of the screen.
    [[nodiscard]] virtual MulticastEvent<float>& onSwipe() = 0;
};

}  // namespace Game
