#pragma once

namespace Engine {

/// Receives losing the selection: another object was selected, or the selection was cleared (see
/// `ISelectHandler`). Sent to the enabled behaviours of the object that was selected.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    /// Handle losing the selection.
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
