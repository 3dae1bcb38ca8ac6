/*
 * Splits consent statuses between two sources: the advertising identifier's status is read from
 * its own service, while the other types are read from a store created by class name. Either
 * source may be absent, and reads then give Unknown while saves give false. Waiting goes through
 * them in sequence, first the service's answer and then the store. Status changes in the service
 * are passed on through this controller's own event.
 */
#include "framework/services/privacy/data/ConsentStatusController.h"

#include <exception>
#include <utility>

#include "framework/core/Core.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Log.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/advertising/IAdvertisingIdService.h"

namespace Halvern::Privacy::Data {

ConsentStatusController::ConsentStatusController(const std::string& consentStatusDataTypeName)
    : ConsentStatusController(consentStatusDataTypeName, Core::GetService<AdvertisingId::IAdvertisingIdService>())
{
}

ConsentStatusController::ConsentStatusController(
    const std::string& consentStatusDataTypeName,
    std::shared_ptr<AdvertisingId::IAdvertisingIdService> advertisingIdService)
    : advertisingIdService(advertisingIdService)
{
    try {
        // The cast shares the made object's ownership, so the store keeps it.
        store = std::dynamic_pointer_cast<IConsentStatusData>(
            Utility::ReflectionUtility::CreateInstance(consentStatusDataTypeName));
    } catch (const std::exception& error) {
        // A store that refuses to be made (no data service) must not stop the consent service's start: the
        // analytics service requires that service.
        HALVERN_LOG.Error(error.what());
    }
    // Null after an exception, and also when the created object does not implement
    // IConsentStatusData. An exception therefore logs two errors, the cause and this consequence.
    if (store == nullptr) {
        HALVERN_LOG.ErrorFormat("{0} could not create instance of '{1}'. Consent statuses won't be saved. Check '{2}'",
                                "ConsentStatusController", consentStatusDataTypeName, "ConsentConfigNode");
    }
    // The name means the shared_ptr parameter here, not the weak member it hides, so no lock is
    // needed.
    if (advertisingIdService) {
        // The token leaves the service's event with this controller; the service lives on across a restart.
        advertisingIdStatusChanged =
            advertisingIdService->ConsentStatusChanged().Connect([this](Privacy::ConsentStatus status) {
                ConsentStatusChanged.Raise(ConsentType::AdvertisingIdentifier, status);
            });
    }
}

ConsentStatusController::~ConsentStatusController() = default;

ConsentStatus ConsentStatusController::GetConsentStatus(ConsentType consentType) const
{
    // Compared for equality, so a value that combines this flag with others goes to the store.
    if (consentType == ConsentType::AdvertisingIdentifier) {
        const auto service = advertisingIdService.lock();
        return service ? service->GetCachedConsentStatus() : ConsentStatus::Unknown;
    }
    return store ? store->GetConsentStatus(consentType) : ConsentStatus::Unknown;
}

void ConsentStatusController::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus)
{
    if (store) store->SetConsentStatus(consentType, consentStatus);
}

Tasks::Task<bool> ConsentStatusController::SaveConsentStatuses()
{
    return store ? store->SaveConsentStatuses() : Tasks::Task<bool>::FromResult(false);
}

Tasks::Task<void> ConsentStatusController::WaitForInitialization()
{
    // The store is kept by the steps below, so a wait outlives nothing it needs.
    std::shared_ptr<IConsentStatusData> waitedStore = store;
    // A callable rather than a started task, so the store's wait begins only after the advertising
    // identifier request has ended.
    const auto waitForStore = [waitedStore]() -> Tasks::Task<void> {
        return waitedStore ? waitedStore->WaitForInitialization() : Tasks::CompletedTask();
    };
    const auto service = advertisingIdService.lock();
    if (service == nullptr) return waitForStore();

    Tasks::TaskCompletionSource<void> source;
    // The lambdas capture copies of source and waitForStore, not this, so the chain can finish
    // after the controller is gone. Each copy of source completes the one task returned below.
    service->GetAdvertisingIdInfoAsync().ContinueWith([source, waitForStore](const auto& answer) mutable {
        if (std::exception_ptr error = answer.Exception()) {
            HALVERN_LOG.ErrorFormat("ConsentStatusController advertising identifier request failed: {0}",
                                    Halvern::FullErrorText(error));
        }
        waitForStore().ContinueWith([source](const Tasks::Task<void>& ready) mutable {
            if (std::exception_ptr error = ready.Exception()) {
                HALVERN_LOG.ErrorFormat("ConsentStatusController consent status store failed to initialize: {0}",
                                        Halvern::FullErrorText(error));
            }
            // Reached whether the store's wait succeeded or failed: a failed identifier request
            // followed by a failed store logs two errors, and the returned task still completes
            // normally.
            source.TrySetResult();
        });
    });
    return source.GetTask();
}

}  // namespace Halvern::Privacy::Data
