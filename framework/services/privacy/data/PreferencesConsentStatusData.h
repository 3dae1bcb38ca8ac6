#pragma once

#include "framework/core/reflection/Object.h"
#include "framework/services/privacy/data/IConsentStatusData.h"

namespace Halvern::Privacy::Data {

/// Keeps each status as an int in the engine's preferences under its status key (a missing entry is
/// `Unknown`). The preferences store every write at once, so saving has nothing left to do. Main thread.
class PreferencesConsentStatusData : public Object, public IConsentStatusData {
    HALVERN_OBJECT(PreferencesConsentStatusData)

    /// Return a completed task: the preferences are always ready.
    [[nodiscard]] Tasks::Task<void> WaitForInitialization() override;
    /// Return the int under the type's status key as a status (0 when absent).
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType consentType) override;
    /// Write the status as an int under the type's status key.
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    /// Return a task completed with true; the preferences are not flushed here.
    [[nodiscard]] Tasks::Task<bool> SaveConsentStatuses() override;
};

}  // namespace Halvern::Privacy::Data
