#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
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
/// Return the screen points of the buttons a player could press now that carry no label (each shows a picture, as
/// the skin shop's tiles do), seen as for `VisibleButtons`, from left to right (then bottom to top). Main thread.
[[nodiscard]] std::vector<Engine::Vector2> VisiblePictureButtons();

/// Return where the player sees the world label reading `text` (a text of a world-space canvas, such as the word on
/// a button of the trade table): the screen point of its middle through the main camera, when that point is on the
/// screen, no user-interface object covers it and the first collider a tap there hits is the label's own object or
/// one it lies on. None otherwise. Main thread.
[[nodiscard]] std::optional<Engine::Vector2> FindVisibleLabel(const std::string& text);
/// Return whether a user-interface text reading `text` is on screen (active, on an enabled canvas). Main thread.
[[nodiscard]] bool TextShown(const std::string& text);

/// Return where the player sees the world object `name` (an active object with an enabled collider on it or below
/// it): the screen point of its colliders' centre through the main camera, when that point is on the screen, no
/// user-interface object covers it and the first collider a tap there hits belongs to the object. None otherwise
/// (no main camera, off screen, covered, hidden behind another object). Main thread.
[[nodiscard]] std::optional<Engine::Vector2> FindVisibleObject(const std::string& name);
/// Return where the player sees each object named `name`, as `FindVisibleObject` finds one, in the order the
/// objects come in the scenes. Main thread.
[[nodiscard]] std::vector<Engine::Vector2> FindVisibleObjects(const std::string& name);

// The scripted player
// ===================
//
// `Autoplay` plays rounds as a person would: it looks at the screen after each frame, waits for what it means to
// touch next (a button by its label, a world object by where it stands on screen), lets a moment of real time pass
// as a person's reaction does, and taps it through `tap` (the engine's input injector, or the window's event queue).
// It never calls game code. A notice that comes up on its own (the privacy notice of a first start in a window, a
// house ad's page) is answered first, as a person would, also once the rounds are played. A round is the shop's stages,
// the trade and the way back to the shop; once the first step's target has been on screen again for the reaction time
// after the last round, the player is done. A target that does not come within `kPatienceSeconds` of real time leaves
// the player stuck, with an error line naming it. Main thread.
//
// With a closing visit (`ShoppingTrip`), the player goes shopping once the rounds are played, and is done once the
// first step's target is in sight again after it.

/// A price as a button shows it, a regular expression (ECMAScript): digits, maybe a fraction and a magnitude suffix
/// ("10", "2k", "1.5M").
inline constexpr const char* kPriceLabel = "[0-9]+([.,][0-9]+)?[A-Za-z]*";

/// Tap the visible button that reads `label` (a person reads the button).
struct TapButton {
    std::string label;  ///< The whole label; with `pattern`, a regular expression (ECMAScript) it matches whole.
    bool pattern = false;
};

/// Tap the world object `name` where it shows on screen (a person taps what they see, such as a shelf).
struct TapObject {
    std::string name;  ///< The object's name.
};

/// Drag a finger from the world object `name` where it shows on screen (found as for `TapObject`): put it down there,
/// move it by `travel` in `frames` equal steps, one a frame, and lift it where it ends (a person tears a pack open).
struct DragObject {
    std::string name;        ///< The object's name.
    Engine::Vector2 travel;  ///< Fractions of the screen's width (x) and height (y): (0, -0.35) is down 0.35 of it.
    int frames = 10;         ///< Frames the move takes, at least 1.
    /// Real seconds the player looks at the object before the drag, beyond the reaction time (a person takes in the
    /// first card of a pack before swiping it away).
    double lookSeconds = 0;
};

/// Trade at the table until the win screen's `done` button shows, as a person does, reading the table. The first
/// trade's prompts say what to do next: "Drag a card onto the table" (drag a card of the hand, the lowest card on the
/// screen, up onto the table), "Tap REQUEST to ask for more", "Good deal! Tap ACCEPT" (tap the word on the table's
/// button); while another prompt shows the player waits. Without a prompt the player gives a card and accepts in
/// turn, giving the next card when the dealer has not taken the offer, until the hand is empty; then it only accepts.
/// After each move the player watches the dealer react for `thinkSeconds`. A trade that has taken `patienceMoves`
/// moves without a prompt is skipped with the button `skip`, when it shows.
struct PlayTrade {
    std::string handCard = "HandCard(Clone)";  ///< The name of the hand's card views on the table.
    std::string done = "Collect";              ///< The button that ends the trade.
    float dragUp = 0.3f;                       ///< How far up a dragged card goes, as a fraction of the screen.
    double thinkSeconds = 1.5;                 ///< Real seconds the player watches after a move.
    int patienceMoves = 30;                    ///< Moves without a prompt before the player skips the trade.
    std::string skip = "Skip";                 ///< The button that ends the trade at once.
};

/// The visit the player makes once, after its last round: it opens the screen with the button `open`, looks at each of
/// its picture buttons (`VisiblePictureButtons`, such as the skin shop's tiles) from left to right, and buys the first
/// whose choice shows a pressable button matching `buy` (a price it can pay); then it presses `confirm` (wears what it
/// bought) and leaves by `close`. When no picture offers one, it leaves.
///
/// After its rounds, since what a player can afford then is often all it holds (the skin shop's onboarding skin costs
/// the whole balance), and a player with nothing left could not buy the next round's pack.
struct ShoppingTrip {
    std::string open = "Skins";      ///< The button that opens the shop.
    std::string buy = kPriceLabel;   ///< A regular expression (ECMAScript) the price matches whole.
    std::string confirm = "SELECT";  ///< Pressed once after buying.
    std::string close = "Close";     ///< The button that leaves the shop.
};

/// One thing the player does in a round. Each kind says how its target is found on screen and how it is touched.
using PlanStep = std::variant<TapButton, TapObject, DragObject, PlayTrade>;

/// Where a dragging finger is: put down, moved, lifted.
enum class FingerPhase { Down, Move, Up };

/// Return how a step names its target in messages: `button "Collect"`, `object "Shelf"` (a drag too), `target at the
/// trade table`.
[[nodiscard]] std::string Describe(const PlanStep& step);

/// The scripted player of `cardhaul --autoplay N`.
class Autoplay {
public:
    /// Taps a screen point (pixels from the bottom left).
    using Tap = std::function<void(Engine::Vector2 screenPoint)>;
    /// Puts a finger down, moves it or lifts it at a screen point (pixels from the bottom left); a drag calls it once
    /// a frame.
    using Finger = std::function<void(FingerPhase phase, Engine::Vector2 screenPoint)>;

    /// Real seconds between a target coming into sight and the tap on it.
    static constexpr double kReactionSeconds = 0.35;
    /// Real seconds the player waits for the next target before it gives up.
    static constexpr double kPatienceSeconds = 45;
    /// What the player does in one round, in order.
    static const std::vector<PlanStep>& RoundPlan();
    /// What the player presses whenever it comes up, before going on with the round.
    static const std::vector<std::string>& Notices();

    /// Play `rounds` rounds of `RoundPlan`, tapping through `tap` and dragging through `finger`, then make the skin
    /// shop's `ShoppingTrip`.
    Autoplay(int rounds, Tap tap, Finger finger = {});
    /// Play `rounds` rounds of `plan` (not empty), tapping through `tap` and dragging through `finger` (a drag step
    /// without a finger leaves the player stuck, logged), then make `trip` when there is one.
    Autoplay(int rounds, std::vector<PlanStep> plan, Tap tap, Finger finger = {},
             std::optional<ShoppingTrip> trip = std::nullopt);

    /// Look at the screen at `realSeconds` (real time since start-up) and act.
    void Step(double realSeconds);
    /// Return whether every round has been played, the closing trip made, and the shop is on screen again.
    [[nodiscard]] bool Done() const { return roundsPlayed >= rounds && (!trip || trip->phase == TripPhase::Over); }
    /// Return whether a target did not come in time (logged as an error).
    [[nodiscard]] bool Stuck() const { return isStuck; }
    /// Return the rounds played so far.
    [[nodiscard]] int RoundsPlayed() const { return roundsPlayed; }

private:
    // Where the closing visit is: the open button, a look at the next picture, the offer it shows, the confirm, the
    // close, the way back (the first step's target in sight), over.
    enum class TripPhase { Open, Look, Offer, Confirm, Close, Back, Over };
    struct Trip {
        ShoppingTrip shop;
        TripPhase phase = TripPhase::Open;
        std::size_t picture = 0;         // the picture to look at next, from the left
        std::optional<double> lookedAt;  // real time the last picture was tapped
    };

    // A drag under way: the finger went down at `from` and has made `moved` of its steps.
    struct Dragging {
        Engine::Vector2 from;
        Engine::Vector2 travel;  // screen pixels
        int frames;
        int moved = 0;
        bool endsStep = true;  // a drag step ends with its drag; a move at the trade table does not

        // Return where the finger is after the steps made so far.
        [[nodiscard]] Engine::Vector2 At() const
        {
            const float done = static_cast<float>(moved) / static_cast<float>(frames);
            return {from.x + travel.x * done, from.y + travel.y * done};
        }
    };

    // Tap `point` once its target has been in sight for the reaction time; return whether it was tapped.
    bool TapWhenSeen(Engine::Vector2 point, double realSeconds);
    // Put the finger down at `point` for `drag` once it has been in sight for the reaction time; return whether it was.
    bool PressWhenSeen(const DragObject& drag, Engine::Vector2 point, double realSeconds);
    // Return whether the target has been in sight for the reaction time and `lookSeconds` more (the sight starts now
    // when it was not).
    bool Reacted(double realSeconds, double lookSeconds = 0);
    // Move the dragging finger one step, or lift it after the last; return whether the drag is over.
    bool MoveFinger();
    // The target of `step` is not in sight: look again later, or give up (logged) once the wait passes the patience.
    void NotInSight(const PlanStep& step, double realSeconds);
    // The same for a target described as `what` ("button \"Close\"").
    void NotInSight(const std::string& what, double realSeconds);
    // The step is done: go on with the next.
    void Advance();
    // Make the next move of the trade (the step is `trade`), or wait; see `PlayTrade`.
    void Trade(const PlayTrade& trade, double realSeconds);
    // Return where the target of `step` (not the trade) shows now among `visible`, or none.
    [[nodiscard]] static std::optional<Engine::Vector2> Find(const PlanStep& step,
                                                             const std::vector<VisibleButton>& visible);
    // Make the next move of the closing visit; see `ShoppingTrip`.
    void Shop(const std::vector<VisibleButton>& visible, double realSeconds);
    // Tap the button whose label matches `step` once it has been seen for the reaction time, or wait for it (the
    // patience applies); return whether it was tapped.
    bool TapWhenShown(const TapButton& step, const std::vector<VisibleButton>& visible, double realSeconds);
    // The trip moves on to `phase`: the wait for its next target starts now.
    void TripTo(TripPhase phase);

    int rounds;
    std::vector<PlanStep> plan;
    Tap tap;
    Finger finger;
    std::optional<Trip> trip;
    std::optional<Dragging> dragging;  // a drag step holds the player until its finger is lifted
    int roundsPlayed = 0;
    std::size_t next = 0;                // index in the plan of the step to take next
    bool tappedThisRound = false;        // a round counts once the first target shows after a tap of the round
    std::optional<double> waitingSince;  // real time the wait for the next target began
    std::optional<double> seenSince;     // real time the next target came into sight
    bool isStuck = false;
    int tradeMoves = 0;             // moves made at the trade table without a prompt
    bool tradePrompted = false;     // this trade showed a prompt: the player follows the prompts only
    std::optional<double> movedAt;  // real time of the last move at the table
};

}  // namespace App
