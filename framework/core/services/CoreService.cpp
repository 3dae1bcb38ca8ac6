#include "framework/core/services/CoreService.h"

#include "framework/core/Log.h"
#include "framework/core/services/internal/ServiceTypeName.h"

namespace Halvern {

void CoreService::Initialize()
{
    if (isInitialized) {
        HALVERN_LOG.WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                                  internal::ServiceTypeName(*this));
        return;
    }
    OnInitialize();  // a throw skips the flag: the service did not start
    isInitialized = true;
}

void CoreService::Deinitialize()
{
    if (!isInitialized) {
        HALVERN_LOG.WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                                  internal::ServiceTypeName(*this));
        return;
    }
    try {
        OnDeinitialize();
    } catch (...) {
        isInitialized = false;  // half stopped still counts as stopped, so a later start runs the hook again
        throw;
    }
    isInitialized = false;
}

}  // namespace Halvern
