#pragma once

#include <memory>
#include <string>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "framework/core/tasks/Task.h"
#include "framework/services/privacy/ConsentStatus.h"
#include "framework/services/privacy/ConsentType.h"
#include "framework/services/privacy/data/IConsentStatusData.h"

namespace Halvern::AdvertisingId {
class IAdvertisingIdService;
}

namespace Halvern::Privacy::Data {

/// Where the consent service reads, writes and saves statuses: the advertising-identifier type's status comes from
/// the advertising-identifier service, every other type's from the store the configuration names. Relays the
/// advertising-identifier service's status changes for as long as it lives (a framework restart makes a new
/// controller; the old one leaves that service's event). Main thread.
class ConsentStatusController {
public:
    /// Make the store named `consentStatusDataTypeName` (full type name, former names included) and follow the
    /// running advertising-identifier service, when there is one (`Core::GetService`, started or not).
    explicit ConsentStatusController(const std::string& consentStatusDataTypeName);
    /// The same over a given advertising-identifier service, or none (for tests).
    ConsentStatusController(const std::string& consentStatusDataTypeName,
                            std::shared_ptr<AdvertisingId::IAdvertisingIdService> advertisingIdService);
    ConsentStatusController(const ConsentStatusController&) = delete;
    ConsentStatusController& operator=(const ConsentStatusController&) = delete;
    ~ConsentStatusController();

    /// Return a single type's status: `AdvertisingIdentifier` from the advertising-identifier service's cached
    /// answer (`Unknown` without that service), any other from the store (`Unknown` without a store).
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType consentType) const;
    /// Write a single type's status to the store (the advertising-identifier type too, though it is never read
    /// back from there); nothing without a store.
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus);
    /// Return the store's save; a task completed with false without a store.
    [[nodiscard]] Tasks::Task<bool> SaveConsentStatuses();
    /// Return a task that completes after the advertising-identifier service's answer (when that service exists)
    /// and then the store's readiness (when there is a store). Never fails: a failed step is logged and the wait
    /// goes on, so an asking is never stuck on it.
    [[nodiscard]] Tasks::Task<void> WaitForInitialization();

    /// Return whether a store was made.
    [[nodiscard]] bool HasStore() const { return store != nullptr; }

    /// Raised with (`AdvertisingIdentifier`, status) whenever the advertising-identifier service's status changes.
    ::Engine::Event<ConsentType, ConsentStatus> ConsentStatusChanged;

private:
    std::shared_ptr<IConsentStatusData> store;
    std::weak_ptr<AdvertisingId::IAdvertisingIdService> advertisingIdService;  // owned by the framework
    ::Engine::ScopedConnection advertisingIdStatusChanged;                     // released with the controller
};

}  // namespace Halvern::Privacy::Data
