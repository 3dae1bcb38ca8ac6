#pragma once

namespace Game {

/// The shop's cross-promotion square (`UICrossPromoController`), as the card screens see it: the pack shop hides it
/// when a pack is bought, the binder hides it while it shows. The library that builds the square implements it and
/// registers through `UpwardHook<ICrossPromoSquare>`; the scene usually holds none, and every call is made only when
/// it exists. Main thread.
class ICrossPromoSquare {
public:
    /// The line logged once when the square is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No cross-promotion square is registered; the shop shows none.";

    virtual ~ICrossPromoSquare() = default;
    /// Hide the square's object.
    virtual void HideObject() = 0;
    /// Show the square's object when review mode is off and the publisher SDK has started, then its ad once a run
    /// (`ShowObject`).
    virtual void ShowObject() = 0;
    /// Fetch a house ad into the square and show it, or hide the square when there is none (`ShowAd`); the main
    /// overlay asks once the publisher SDK has begun its initialization.
    virtual void ShowAd() = 0;
};

}  // namespace Game
