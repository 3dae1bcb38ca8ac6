#pragma once

#include "game/foundation/events/MulticastEvent.h"

namespace Game {

/// The scene's swipe detector (`SimpleSwipeManager` of the shop scene's props), as the card stages see it: they
/// listen to its swipes through a `HookRef<ISwipeDetector>` field that the scene sets. Main thread.
class ISwipeDetector {
public:
    /// The axis along which a press's travel counts (`SimpleSwipeManager.Swipe`).
    enum class Swipe { VERTICAL = 0, HORIZONTAL = 1 };

    virtual ~ISwipeDetector() = default;
    /// Raised once per press that travels past the threshold, with the signed travel as a fraction of the screen.
    [[nodiscard]] virtual MulticastEvent<float>& onSwipe() = 0;
    /// Measure travel along `axis` from now on (the pack opener sets it every frame). A detector with one axis
    /// only may ignore it, as this default does.
    virtual void SetSwipeType(Swipe /*axis*/) {}
};

}  // namespace Game
