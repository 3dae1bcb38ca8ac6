/*
 * Polls an engine operation each time KeepWaiting is called, raising an event when progress moves
 * and ending the wait once the operation is done or absent.
 */
#include "framework/core/engine_host/AsyncOperationWait.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "framework/core/Log.h"

namespace Halvern::Engine {

namespace {

constexpr const char* kMissingOperation = "AsyncOperationWait has no operation: it has to be set in the constructor.";

}  // namespace

AsyncOperationWait::AsyncOperationWait(std::shared_ptr<::Engine::AsyncOperation> operation)
{
    SetOperation(std::move(operation));
}

void AsyncOperationWait::SetOperation(std::shared_ptr<::Engine::AsyncOperation> operation)
{
    asyncOperation = std::move(operation);
    if (!asyncOperation) HALVERN_LOG.Error(kMissingOperation);
}

bool AsyncOperationWait::KeepWaiting()
{
    if (!asyncOperation) {
        HALVERN_LOG.Error(kMissingOperation);
        return false;
    }
    const float progress = asyncOperation->progress();
    // The last value starts at 0, so readings of 0, 0.5, 0.5 and 1 raise the event twice, with 0.5
    // and 1. The final change is raised before the wait ends.
    if (!::Engine::Mathf::Approximately(progress, lastCheckedProgress)) {
        lastCheckedProgress = progress;
        ProgressChangedTo.Raise(progress);
    }
    return !asyncOperation->isDone();
}

}  // namespace Halvern::Engine
