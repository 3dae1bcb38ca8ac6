#pragma once

namespace Engine {

/// Receives becoming the event system's selected object (`EventSystem::SetSelectedGameObject`): an input field
/// takes the keyboard focus here.
///
/// Sent to the enabled behaviours of the selected object itself that implement it. A press over an object whose
/// nearest `ISelectHandler` (itself or an ancestor) is not the selected object clears the selection first; the
/// pressed widget then selects itself from its own press handler.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    /// Handle becoming selected.
    virtual void OnSelect() = 0;
};

}  // namespace Engine
