#pragma once

#include <functional>

namespace Game {

/// The door from screens of the foundation to the pack shop screen, which a higher library builds: the screens
/// that cover the shop (the popup) hide its buttons and its overlay camera while they show.
///
/// That library implements `Toggles` on its shop screen and, when it registers, sets the finder that returns the
/// current shop screen (none while no shop scene is loaded). Until a finder is set, `Current` answers none and logs
/// that once per engine run, so the foundation's screens work alone. Main thread.
class ShopScreenHook {
public:
    /// What the foundation's screens call on the pack shop screen.
    class Toggles {
    public:
        virtual ~Toggles() = default;
        /// Show (true) or hide the shop's buttons.
        virtual void ShowButtons(bool show) = 0;
        /// Show (true) or hide the shop's overlay camera.
        virtual void ShowOverlayCam(bool show) = 0;
    };
    /// Returns the current shop screen, or null when none exists.
    using Finder = std::function<Toggles*()>;

    /// The line logged once when a screen asks before a finder is set.
    static constexpr const char* kUnsetWarning = "No pack shop screen is registered; screens go on without it.";

    /// Set the finder (an empty one unsets it); it stays until the engine shuts down.
    static void Set(Finder finder);
    /// Return the current shop screen, or null when there is none or no finder is set.
    [[nodiscard]] static Toggles* Current();
    /// Show (true) or hide the current shop screen's buttons and overlay camera, as a screen over the shop does
    /// when it shows and once it has hidden; nothing without a shop screen.
    static void ShowControls(bool show);

private:
    struct State {
        Finder finder;
        bool warned = false;
    };
    static State& Shared();
};

}  // namespace Game
