#pragma once

#include <functional>

#include "framework/core/services/ICoreService.h"

namespace Halvern::States {

/// The framework's state machine service. No implementation runs in this system; the framework start-up and the
/// back-request routing use it only when one exists. Main thread.
class IStateService : public virtual ICoreService {
public:
    /// Enter the first state, once the framework has started.
    virtual void StartUp() = 0;
    /// Leave every state before the framework stops; `done` runs when that has ended.
    virtual void ShutDown(std::function<void()> done) = 0;
    /// Handle the device's back request.
    virtual void ProcessBackRequest() = 0;
};

}  // namespace Halvern::States
