#pragma once

#include "framework/core/tasks/Task.h"
#include "framework/services/privacy/ConsentStatus.h"
#include "framework/services/privacy/ConsentType.h"

namespace Halvern::Privacy::Data {

/// A consent status store: where the statuses of the single types are kept between launches. A store class
/// derives from `Halvern::Object` too, has a parameterless factory in the type registry and is named in the
/// configuration by its full name. Main thread.
class IConsentStatusData {
public:
    virtual ~IConsentStatusData() = default;

    /// Return a task that completes once the store can be used.
    [[nodiscard]] virtual Tasks::Task<void> WaitForInitialization() = 0;
    /// Return the stored status of a single type; `Unknown` when none is stored.
    [[nodiscard]] virtual ConsentStatus GetConsentStatus(ConsentType consentType) = 0;
    /// Store the status of a single type.
    virtual void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) = 0;
    /// Return a task that completes with whether the statuses are saved.
    [[nodiscard]] virtual Tasks::Task<bool> SaveConsentStatuses() = 0;
};

}  // namespace Halvern::Privacy::Data
