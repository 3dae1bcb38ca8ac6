#pragma once

#include <memory>

#include "framework/core/services/CoreService.h"
#include "framework/services/privacy/IConsentService.h"

namespace Halvern::Privacy {

namespace internal {
struct ConsentServiceState;
}

/// The framework's consent service: keeps one status per single consent type in the status controller, asks the
/// user through the views the "consent" node names, applies and saves what they return, and announces every
/// change. At start it asks by itself, once, for the automatic types still unknown.
///
/// Askings (`AskForConsentAsync`, `OpenConsentManagementAsync`) run one at a time in arrival order: every popup
/// view shares one native receiver, so two open at once would complete each other. The support check answers at
/// once; the rest of an asking, its status snapshot included, starts when the previous one has completed (with a
/// result, an error result or an exception). Without a "consent" node the service still starts: reads give
/// `Unknown`, writes are dropped and only `AskForConsentAsync(None)` succeeds. Main thread.
class ConsentService : public CoreService, public virtual IConsentService {
    HALVERN_OBJECT(ConsentService)

    ConsentService();
    ~ConsentService() override;

    /// Return the event raised with (single type, new status) for every applied change and for every change of
    /// the advertising-identifier status.
    [[nodiscard]] ::Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override;
    /// Return the status of one single type; any other value logs a warning and gives `Unknown`.
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType consentType) const override;
    /// Write `consentStatus` for each single type in `consentType`, in ascending order; no save, no event.
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    /// Ask for the types in `consentType` through their views in priority order (privacy policy first, the
    /// advertising identifier last); complete with every view's states, or with the first error result (then
    /// nothing is applied). Types without a view fail at once with "Unable to ask for consent. Unsupported consent
    /// type.".
    [[nodiscard]] Tasks::Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    /// Show the management view all five single types and apply its states; complete with its result as it came,
    /// or at once with "Configuration consent view is not configured." when there is no such view.
    [[nodiscard]] Tasks::Task<ConsentViewResult> OpenConsentManagementAsync() override;

    /// Return the types some found view was configured for.
    [[nodiscard]] ConsentType SupportedConsentTypes() const;

protected:
    /// Read the node, make the status controller and the view infos, and start the automatic asking without
    /// waiting for it. Never throws: a missing node is logged and leaves the service without views.
    void OnInitialize() override;
    /// Forget the views and leave the controller's event.
    void OnDeinitialize() override;

private:
    // Shared with the continuations of askings in progress, which hold it weakly.
    std::shared_ptr<internal::ConsentServiceState> state;
};

}  // namespace Halvern::Privacy
