#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/ScratchCard.h"

namespace Engine {

/// The front of one `ScratchCard` that game code reads: how far it is scratched, and a way to cover it again. Reads
/// as an unscratched card while `card` is none. Main thread.
class ScratchCardManager final : public Behaviour {
public:
    Ref<ScratchCard> card;  ///< The cover it reports on; set by the builder.

    /// Return the cleared fraction of the card's cover, 0 to 1 (0 without a card).
    [[nodiscard]] float EraseProgress() const;
    /// Cover the card again (nothing without a card).
    void ResetScratchCard() const;
};

}  // namespace Engine
