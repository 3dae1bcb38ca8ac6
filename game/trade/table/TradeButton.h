#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace Game {

/// A 3D button on the trade table (Accept, Request, Clear): its object carries the tag "TradeButton" and a collider,
/// and `TradeInputManager` presses it when the pointer goes down over it. Main thread.
class TradeButton final : public Engine::Behaviour {
public:
    /// The tag of the table's button objects.
    static constexpr const char* kTag = "TradeButton";

    Engine::UiEvent<> onClick;  ///< Bound by the scene (`TradingGame::PlayerAcceptTrade` and its neighbours).

    /// Raise `onClick`.
    void Press() { onClick.Invoke(); }
};

}  // namespace Game
