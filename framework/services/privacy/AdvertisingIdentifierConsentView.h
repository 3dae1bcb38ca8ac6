#pragma once

#include <vector>

#include "framework/core/reflection/Object.h"
#include "framework/services/privacy/IConsentView.h"

namespace Halvern::Privacy {

/// The consent view of the advertising-identifier type: the device's own setting decides that status, so the view
/// asks nothing and gives its states back unchanged, at once. Main thread.
class AdvertisingIdentifierConsentView : public Object, public IConsentView {
    HALVERN_OBJECT(AdvertisingIdentifierConsentView)

    /// Return `AdvertisingIdentifier` (8).
    [[nodiscard]] ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    /// Return a completed task with `states` unchanged.
    [[nodiscard]] Tasks::Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) override
    {
        return Tasks::Task<ConsentViewResult>::FromResult(ConsentViewResult::FromStates(states));
    }
};

}  // namespace Halvern::Privacy
