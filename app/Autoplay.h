#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace App {

/// One button the player can see and press: its label and the screen point of its centre.
struct VisibleButton {
    std::string label;       ///< The text drawn on it.
    Engine::Vector2 centre;  ///< Screen pixels from the bottom left.
};

/// Return the buttons a player could press now: active and interactable, with a label, whose centre is the
/// topmost user-interface object hit there (so a button under another screen is not among them). Main thread.
[[nodiscard]] std::vector<VisibleButton> VisibleButtons();
/// Return the first visible button labelled `label`, or none.
[[nodiscard]] std::optional<VisibleButton> FindVisibleButton(const std::string& label);

// The scripted player
// ===================
//
// `Autoplay` plays rounds as a person would: it looks at the screen after each frame, waits for the button it means
// to press next (by its label), lets a moment of real time pass as a person's reaction does, and taps its centre
// through `tap` (the engine's input injector, or the window's event queue). It never calls game code. A notice that
// comes up on its own (the privacy notice of a first start in a window) is answered first, as a person would. A round
// is the shop's stages, the trade and the way back to the shop; once the shop is on screen again after the last round,
// the player is done. A button that does not come within `kPatienceSeconds` of real time leaves the player stuck, with
// an error line naming it. Main thread.

/// The scripted player of `cardhaul --autoplay N`.
class Autoplay {
public:
    /// Taps a screen point (pixels from the bottom left).
    using Tap = std::function<void(Engine::Vector2 screenPoint)>;

    /// Real seconds between a button coming into sight and the tap on it.
    static constexpr double kReactionSeconds = 0.35;
    /// Real seconds the player waits for the next button before it gives up.
    static constexpr double kPatienceSeconds = 45;
    /// What the player presses in one round, in order.
    static const std::vector<std::string>& RoundPlan();
    /// What the player presses whenever it comes up, before going on with the round.
    static const std::vector<std::string>& Notices();

    /// Play `rounds` rounds, tapping through `tap`.
    Autoplay(int rounds, Tap tap);

    /// Look at the screen at `realSeconds` (real time since start-up) and act.
    void Step(double realSeconds);
    /// Return whether every round has been played and the shop is on screen again.
    [[nodiscard]] bool Done() const { return roundsPlayed >= rounds; }
    /// Return whether a button did not come in time (logged as an error).
    [[nodiscard]] bool Stuck() const { return isStuck; }
    /// Return the rounds played so far.
    [[nodiscard]] int RoundsPlayed() const { return roundsPlayed; }

private:
    // Tap `button` once it has been in sight for the reaction time; return whether it was tapped.
    bool TapWhenSeen(const VisibleButton& button, double realSeconds);

    int rounds;
    Tap tap;
    int roundsPlayed = 0;
    std::size_t next = 0;                // index in the round plan of the button to press next
    bool tappedThisRound = false;        // a round counts once the shop's button shows after a tap of the round
    std::optional<double> waitingSince;  // real time the wait for the next button began
    std::optional<double> seenSince;     // real time the next button came into sight
    bool isStuck = false;
};

}  // namespace App
