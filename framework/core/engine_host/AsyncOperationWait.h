#pragma once

#include <memory>

#include "engine/AsyncOperation.h"
#include "engine/CustomWait.h"
#include "engine/Event.h"
#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern::Engine {

/// A routine wait on an asynchronous engine operation (a scene load or unload) that reports its progress: a routine
/// `co_await`s it (through a `std::shared_ptr`, or by reference when it lives in the routine) and resumes once the
/// operation is done. Main thread.
class AsyncOperationWait : public ::Engine::CustomWait {
public:
    /// Wait on `operation`; a null operation is logged as an error (the wait then ends at once).
    explicit AsyncOperationWait(std::shared_ptr<::Engine::AsyncOperation> operation);

    /// Return true while the operation is not done; raise `ProgressChangedTo` first when its progress moved
    /// beyond float tolerance since the last check. Without an operation, log an error and stop waiting.
    bool KeepWaiting() override;

    /// Return the operation waited on, or null.
    [[nodiscard]] const std::shared_ptr<::Engine::AsyncOperation>& Operation() const { return asyncOperation; }

    ::Engine::Event<float> ProgressChangedTo;  ///< Raised with the operation's new progress, in [0, 1].

protected:
    /// Wait on nothing yet: a subclass sets the operation it starts (`SetOperation`).
    AsyncOperationWait() = default;
    /// Set the operation to wait on.
    void SetOperation(std::shared_ptr<::Engine::AsyncOperation> operation);

private:
    std::shared_ptr<::Engine::AsyncOperation> asyncOperation;
    float lastCheckedProgress = 0;
};

}  // namespace Halvern::Engine
