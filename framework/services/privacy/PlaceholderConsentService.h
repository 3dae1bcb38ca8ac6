#pragma once

#include "framework/core/services/CoreService.h"
#include "framework/services/privacy/IConsentService.h"

namespace Halvern::Privacy {

/// Stands in for the consent service until the program has one, so the analytics service's required list is
/// met: it starts and stops and records nothing. It declares the consent service's after list, so it takes the
/// real service's place in the start order. Main thread.
class PlaceholderConsentService : public CoreService, public virtual IConsentService {
    HALVERN_OBJECT(PlaceholderConsentService)

protected:
    /// Nothing to start.
    void OnInitialize() override {}
    /// Nothing to stop.
    void OnDeinitialize() override {}
};

}  // namespace Halvern::Privacy
