#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace Game {

class Binder;

/// Builds the binder's book in code for the shop scene: the `Binder` on a root object that is active from the load
/// (so it counts and reads its marks at once), and below it the book, inactive until shown, with
/// - its own camera (on the "Binder" layer only, drawn over the shop) and the zoom pose in front of it;
/// - the front sheet and the sheet that turns, each with nine owned views per look and nine unowned views on a
///   3 x 3 grid (rows plain, shiny, first edition; a gold page fills the grid with generations 1..9), the front
///   sheet's owned views zoomable by tap;
/// - the nine new-card icons on their own canvas over the front sheet;
/// - the book's animator ("FetchBinder" rises into view, "HideBinder" drops away) and the page animator
///   ("TurnPageForward" swings the turning sheet in over the front, "TurnPageBackward" swings it away), whose last
///   frames reach the binder through a `BinderAnimationEventRelay`.
///
/// The book stands at `position`, far from the shop's world so that only its own camera sees it. The screen, the
/// pagination and the binder button are the scene's (they live on the shop overlay). Main thread, with a running
/// engine.
class BinderBuilder {
public:
    /// Seconds of a page turn, of the book rising into view and of it dropping away (game time).
    static constexpr float kTurnSeconds = 0.6f;
    static constexpr float kFetchSeconds = 0.4f;
    static constexpr float kHideSeconds = 0.3f;
    /// Name of the binder's root object and of the book below it.
    static constexpr const char* kRootName = "Binder";
    static constexpr const char* kBookName = "Book";

    BinderBuilder() = delete;

    /// Build the binder and its book at `position` and return the binder (awake at the next frame, or at once inside
    /// a scene builder's frame).
    static Binder& Build(const Engine::Vector3& position);
};

}  // namespace Game
