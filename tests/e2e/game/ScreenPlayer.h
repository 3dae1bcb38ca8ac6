#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "tests/support/TestEngine.h"

namespace E2e {

/// Return what the game scene's loading overlay shows now: its label, "partner <name>" once a trade partner is found,
/// or "hidden"; none while there is no overlay.
[[nodiscard]] std::optional<std::string> LoadingOverlayShows();

/// The player of an end-to-end run of the program's scenes on a test engine: it steps the virtual clock at 60
/// frames a second and touches the screen as a person would, through the engine's input injector: a tap where a
/// button with that label shows (the centre of its rect), a tap where a world object shows through the main camera,
/// a finger put down, moved over ten held frames and lifted. It reads the screen only to find what it touches.
///
/// A run derives from it, gives it its engine (`Host`) and may note what the screen shows before every frame
/// (`Watch`). Main thread.
class ScreenPlayer {
public:
    ScreenPlayer() = default;
    ScreenPlayer(const ScreenPlayer&) = delete;
    ScreenPlayer& operator=(const ScreenPlayer&) = delete;
    virtual ~ScreenPlayer() = default;

    /// Step frames until `done` holds, for at most `seconds` of virtual real time, giving the workers (the remote
    /// configuration's fetch over loopback, for one) wall time between frames; return whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    /// Let `seconds` of virtual time pass, frame by frame.
    void Wait(double seconds);
    /// Step one frame.
    void Frame();
    /// Run until the shop's stage `index` has started in the loaded shop scene (the runner shows a stage's root as it
    /// starts it); return whether it did.
    bool UntilStage(int index, double seconds = 12);

    /// Tap the button that reads `label` once it is on screen, then step the press and the release that clicks;
    /// return whether it came within `seconds`.
    bool Press(const std::string& label, double seconds = 10);
    /// Tap the world object `name` once it is on screen, then step the press and the release on it; return whether
    /// it came within 10 s.
    bool Tap(const std::string& name);
    /// Tap the screen at `point` (pixels), then step the press and the release that clicks.
    void TapAt(Engine::Vector2 point);
    /// Tap the middle of the user-interface object `name` (a tile that shows a picture, such as a skin shop's, found by
    /// its name as a person finds it by its picture) once it is laid out on the screen, then step the press and the
    /// release; return whether it came within `seconds`.
    bool TapPicture(const std::string& name, double seconds = 2);
    /// Put a finger down on the world object `name` once it is on screen, move it by `travel` (fractions of the
    /// screen's width and height) over ten held frames and lift it; return whether it came within 10 s.
    bool Drag(const std::string& name, Engine::Vector2 travel);
    /// Put a finger down at `from`, move it to `to` (fractions of the screen's width and height) over ten held frames
    /// and lift it there.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to);
    /// Tap the world label that reads `label` (a word on the trade table's buttons) once it is on screen, then step
    /// the press and the release; return whether it came within 10 s.
    bool TapLabel(const std::string& label);
    /// Play the first trade at the table as its prompts ask, up to the win screen: a hand card dragged up onto the
    /// table, then the table's REQUEST and ACCEPT; return whether every prompt came in time.
    bool PlayFirstTrade();

protected:
    /// Return the engine the program runs on.
    virtual Engine::TestEngine& Host() = 0;
    /// Note what the screen shows; runs after every frame the player steps, and before a wait's first. Nothing by
    /// default.
    virtual void Watch() {}

private:
    // Put a finger down at `from`, move it to `to` (screen pixels) over ten held frames and lift it there.
    void Slide(Engine::Vector2 from, Engine::Vector2 to);
};

}  // namespace E2e
