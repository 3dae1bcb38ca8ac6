#pragma once

namespace Game {

/// The card game's pack selection, as the stage runner sees it: a pack-opening retry selects the current pack again.
/// The card game manager of a higher library implements it and registers through `UpwardHook<IPackSelection>`.
/// Main thread.
class IPackSelection {
public:
    /// The line logged once when the card game is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No card game is registered; a pack-opening retry rolls nothing.";

    virtual ~IPackSelection() = default;
    /// Select the selected pack again, which rolls its cards anew (`SetSelectedPacket(selectedPacket)`).
    virtual void SelectCurrentPacketAgain() = 0;
};

}  // namespace Game
