#pragma once

namespace Game {

/// The loading overlays that cover scene switches, as the scene flow sees them: the level complete screen of a
/// higher library implements it and registers through `UpwardHook<ILoadingOverlay>`. Main thread.
class ILoadingOverlay {
public:
    /// The line logged once when the overlay is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No loading overlay is registered; scene switches go on without it.";

    virtual ~ILoadingOverlay() = default;
    /// Show (true) or hide the "Loading" overlay.
    virtual void ShowLoading(bool show) = 0;
    /// Show the finding-a-partner overlay, which searches for `searchingDelaySeconds` of real time before it names
    /// the partner.
    virtual void ShowLoadingOpponent(float searchingDelaySeconds) = 0;
};

}  // namespace Game
