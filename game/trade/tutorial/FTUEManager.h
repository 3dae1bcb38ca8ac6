#pragma once

#include "engine/Behaviour.h"

namespace Game {

// The first-trade tutorial
// ========================
//
// A new player's first play-through ends in a scripted first trade. `FTUEManager` holds the persisted flag that
// this first-time flow is complete ("isFTUEComplete", integer, true exactly when it holds 1) and the step of the
// scripted trade, which lives only in memory: it starts at `PACK_OPENING` in every engine run, the stage runner
// puts it at `INTRO` when the trade scene is about to load, the battle drives it on, and the win does not reset it.
// The battle consults the step only while the flag is not set. The flag is set once, by the win screen's collect,
// and never cleared by the game.
//
// The foundation's stage runner reaches the tutorial through `UpwardHook<ITutorial>`: the game scene calls
// `RegisterHook` once. Main thread.

/// The first-trade tutorial's flag and step. A scene component without behaviour of its own; its state is static.
class FTUEManager final : public Engine::Behaviour {
public:
    /// The steps of the scripted first trade, in the order they advance.
    enum class FTUEStage {
        PACK_OPENING = 0,  ///< The initial value.
        INTRO = 1,         ///< The shop's stages are done and the trade scene is about to load.
        ADD_CARD = 2,      ///< The tutorial battle started: the intro prompt, then the add-card prompt.
        REQUEST_CARD = 3,  ///< The player played a card while the opponent still holds cards.
        ACCEPT_OFFER = 4,  ///< The opponent's second card lies on the table.
    };

    static constexpr const char* kCompleteKey = "isFTUEComplete";  ///< Int preference, 1: the flow is complete.

    /// Return whether the first-time flow is complete: "isFTUEComplete" holds 1 (missing reads 0).
    [[nodiscard]] static bool isFTUEComplete();
    /// Store "isFTUEComplete" as 1 (true) or 0.
    static void SetFTUEComplete(bool complete);
    /// Return the step of the scripted trade, to read or write; `PACK_OPENING` at the start of every engine run.
    [[nodiscard]] static FTUEStage& stage();

    /// Register the tutorial as the foundation's `UpwardHook<ITutorial>`; its calls reach the static state above,
    /// with or without an `FTUEManager` object in the scene.
    static void RegisterHook();
};

}  // namespace Game
