/*
 * Runs the start and stop of a service whose work may end after the call returns. Each path raises
 * its "will" event, then passes the subclass hook a guarded callback that leads to a Finish
 * method. Only the Finish methods change the flag, so it keeps its old value while a hook's work
 * is pending.
 */
#include "framework/core/services/AsyncCoreService.h"

#include "framework/core/Log.h"
#include "framework/core/services/internal/ServiceTypeName.h"

namespace Halvern {

void AsyncCoreService::Initialize()
{
    if (isInitialized) {
        HALVERN_LOG.WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                                  internal::ServiceTypeName(*this));
        return;
    }
    WillInitialize.Raise();
    OnInitialize(lifetime.Guard([this](bool success) { FinishInitialization(success); }));
}

void AsyncCoreService::Deinitialize()
{
    if (!isInitialized) {
        HALVERN_LOG.WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                                  internal::ServiceTypeName(*this));
        // WillDeinitialize is not raised on this path, and the hook does not run.
        FinishDeinitialization();
        return;
    }
    WillDeinitialize.Raise();
    OnDeinitialize(lifetime.Guard([this] { FinishDeinitialization(); }));
}

void AsyncCoreService::FinishInitialization(bool success)
{
    // Set before the events, so a handler that reads IsInitialized sees the new state.
    isInitialized = success;
    if (success) {
        InitializationSucceeded.Raise();
    } else {
        InitializationFailed.Raise();
    }
}

void AsyncCoreService::FinishDeinitialization()
{
    isInitialized = false;
    Deinitialized.Raise();
}

}  // namespace Halvern
