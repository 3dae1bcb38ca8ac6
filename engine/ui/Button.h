#pragma once

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A selectable that raises `onClick` when clicked with the left button while it is usable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;  ///< Raised per click.

    /// Click it as a player would: raise `onClick` only when active in the hierarchy, enabled and interactable
    /// (for tests and autoplay). Return whether it was raised.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
