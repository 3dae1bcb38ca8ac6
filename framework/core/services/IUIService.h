#pragma once

#include "framework/core/services/ICoreService.h"

namespace Engine {
class Component;
}

namespace Halvern::UI {

/// The framework's window service. No implementation runs in this system; the back-request routing uses it only
/// when one exists. Main thread.
class IUIService : public virtual ICoreService {
public:
    /// Return the window that has the focus, or null; it may be an `IBackRequestHandler`.
    [[nodiscard]] virtual ::Engine::Component* FocusedWindow() const = 0;
    /// Hide the window that has the focus.
    virtual void HideCurrentFocusedWindow() = 0;
};

}  // namespace Halvern::UI
