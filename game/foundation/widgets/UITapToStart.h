#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/UiEvent.h"

namespace Game {

/// A touch area that raises `onTapToStart` when the player presses on it. The area is a raycast target graphic on
/// its object (or below it); the handlers are bound by the scene builder. Main thread.
class UITapToStart final : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    Engine::UiEvent<> onTapToStart;  ///< Raised on each press.

    /// Raise `onTapToStart`.
    void OnPointerDown(Engine::PointerEventData& eventData) override;
};

}  // namespace Game
