#pragma once

#include "engine/Event.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/tasks/Task.h"
#include "framework/services/privacy/ConsentStatus.h"
#include "framework/services/privacy/ConsentType.h"
#include "framework/services/privacy/ConsentViewResult.h"

namespace Halvern::Privacy {

/// The framework's consent service: one status per single consent type, asked for through the configured consent
/// views and kept in a status store. Identifying, and its failure does not stop the framework start; the
/// analytics service requires one. Reached through `Core::GetService`. Main thread.
class IConsentService : public virtual ICoreService {
public:
    /// Return the event raised with (single type, new status) for every applied change and for every change of
    /// the advertising-identifier status. Main thread.
    [[nodiscard]] virtual ::Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() = 0;
    /// Return the status of one single type; any other value logs a warning and gives `Unknown`.
    [[nodiscard]] virtual ConsentStatus GetConsentStatus(ConsentType consentType) const = 0;
    /// Write `consentStatus` for every single type in `consentType`, without saving and without an event.
    virtual void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) = 0;
    /// Ask the user for the types in `consentType` through their views; complete with the collected states or an
    /// error result. Askings run one at a time, in the order they were made.
    [[nodiscard]] virtual Tasks::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    /// Show the management view with all five single types; complete with its result. Queued like an asking.
    [[nodiscard]] virtual Tasks::Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

}  // namespace Halvern::Privacy
