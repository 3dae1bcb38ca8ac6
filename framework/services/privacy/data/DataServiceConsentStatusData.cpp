/*
 * Reads, writes and saves consent statuses as properties of a container in the data service. The
 * service is looked up again for each operation, and Validated stops a read, write or save with a
 * logged error when the service or its container key is missing. A wait for the container is the
 * one lasting state: its handler, service reference and pending task are set together, and cleared
 * together when the container is ready or the store is destroyed.
 */
#include "framework/services/privacy/data/DataServiceConsentStatusData.h"

#include <string>
#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/services/IDataService.h"
#include "framework/services/privacy/data/ConsentStatusDataUtility.h"

namespace Halvern::Privacy::Data {

namespace {

constexpr const char* kTypeName = "DataServiceConsentStatusData";
constexpr const char* kNoDataModule =
    "DataServiceConsentStatusData requires Data module that is not installed. Either install Data module or change "
    "'$consentStatusDataTypeName' in '$ConsentConfigNode'.";

}  // namespace

DataServiceConsentStatusData::DataServiceConsentStatusData()
    : DataServiceConsentStatusData([] { return Core::GetService<::Halvern::Data::IDataService>(); })
{
}

DataServiceConsentStatusData::DataServiceConsentStatusData(DataServiceFinder findDataService)
    : findDataService(std::move(findDataService))
{
    // The parameter has been moved from and hides the member, so this-> is needed to test the
    // stored finder. The service found here is only checked, not kept.
    if (!this->findDataService || this->findDataService() == nullptr) {
        Exceptions::Throw(InvalidOperationError(kNoDataModule));
    }
}

DataServiceConsentStatusData::~DataServiceConsentStatusData()
{
    StopWaiting();
}

std::shared_ptr<::Halvern::Data::IDataService> DataServiceConsentStatusData::Validated(std::string& containerKey) const
{
    std::shared_ptr<::Halvern::Data::IDataService> service = findDataService ? findDataService() : nullptr;
    if (service == nullptr) {
        HALVERN_LOG.ErrorFormat("{0} not found. Make sure Data module is installed when using '{1}'.", "IDataService",
                                kTypeName);
        return nullptr;
    }
    containerKey = service->DefaultLocalContainerKey();
    if (containerKey.empty()) {
        HALVERN_LOG.ErrorFormat("{0} requires '{1}' to be set. Setting/Getting status of consents will not work.",
                                kTypeName, "DefaultLocalContainerKey");
        return nullptr;
    }
    return service;
}

Tasks::Task<void> DataServiceConsentStatusData::WaitForInitialization()
{
    // Callers that arrive during a wait share its task, so only one handler is attached to the
    // event.
    if (pendingInitialization) return pendingInitialization->GetTask();
    std::shared_ptr<::Halvern::Data::IDataService> service = findDataService ? findDataService() : nullptr;
    if (service == nullptr) {
        // Nothing will ever report the container: the store is unusable, and every use says so.
        HALVERN_LOG.ErrorFormat("{0} not found. Make sure Data module is installed when using '{1}'.", "IDataService",
                                kTypeName);
        return Tasks::CompletedTask();
    }
    const std::string containerKey = service->DefaultLocalContainerKey();
    if (service->IsContainerInitialized(containerKey)) return Tasks::CompletedTask();

    Tasks::TaskCompletionSource<void> source;
    pendingInitialization = source;
    waitedService = service;
    // Held by shared_ptr so that weak references can tell whether this wait is still current, and
    // so that the delegate that was added is also the one removed.
    waitHandler = std::make_shared<::Engine::Delegate<const std::string&>>();
    // The handler holds only weak references: the service's event may outlive this store.
    *waitHandler = ::Engine::MakeDelegate<const std::string&>(
        [source, containerKey, weakService = waitedService,
         weakHandler = std::weak_ptr(waitHandler)](const std::string& initializedKey) mutable {
            // The event may name another container: while waiting for "a", a report for "b" is
            // ignored and the handler stays attached.
            if (initializedKey != containerKey) return;
            Tasks::TaskCompletionSource<void> completing = source;  // this closure may go with the handler below
            if (auto handler = weakHandler.lock()) {
                if (auto running = weakService.lock()) running->RemoveContainerInitializationSucceeded(*handler);
            }
            completing.TrySetResult();
        });
    service->AddContainerInitializationSucceeded(*waitHandler);
    Tasks::Task<void> task = source.GetTask();
    // An expired guard means StopWaiting released the handler, so the check must come before
    // touching this, which may be destroyed. On a normal finish the store still holds the handler,
    // and the fields are cleared so that a later call checks the container afresh.
    task.ContinueWith([this, guard = std::weak_ptr(waitHandler)](const Tasks::Task<void>&) {
        if (guard.expired()) return;  // this store is gone, or stopped waiting already
        pendingInitialization.reset();
        waitHandler.reset();
        waitedService.reset();
    });
    return task;
}

void DataServiceConsentStatusData::StopWaiting()
{
    // Removal needs both the handler and the service, so it precedes the resets. Without a wait in
    // progress the method changes nothing.
    if (waitHandler) {
        if (auto service = waitedService.lock()) service->RemoveContainerInitializationSucceeded(*waitHandler);
    }
    waitHandler.reset();
    waitedService.reset();
    pendingInitialization.reset();
}

ConsentStatus DataServiceConsentStatusData::GetConsentStatus(ConsentType consentType)
{
    std::string containerKey;
    const auto service = Validated(containerKey);
    if (service == nullptr) return ConsentStatus::Unknown;
    // Key and container are chosen as in SetConsentStatus, so a written status is read back from
    // the same property.
    const auto property = service->GetProperty<ConsentStatus>(
        ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType), ConsentStatus::Unknown, containerKey);
    return property ? property->Value() : ConsentStatus::Unknown;
}

void DataServiceConsentStatusData::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus)
{
    std::string containerKey;
    const auto service = Validated(containerKey);
    if (service == nullptr) return;
    const auto property = service->GetProperty<ConsentStatus>(
        ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType), ConsentStatus::Unknown, containerKey);
    if (property) property->SetValue(consentStatus);
}

Tasks::Task<bool> DataServiceConsentStatusData::SaveConsentStatuses()
{
    std::string containerKey;
    const auto service = Validated(containerKey);
    if (service == nullptr) return Tasks::Task<bool>::FromResult(false);
    Tasks::TaskCompletionSource<bool> source;
    // The callback owns a copy of source and does not capture the store, so the task can still
    // complete after this method returns or the store is destroyed.
    service->Save(containerKey, [source](const std::string&, bool success) mutable { source.TrySetResult(success); });
    return source.GetTask();
}

}  // namespace Halvern::Privacy::Data
