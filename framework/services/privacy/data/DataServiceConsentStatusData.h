#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/Event.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/privacy/data/IConsentStatusData.h"

namespace Halvern::Data {
class IDataService;
}

namespace Halvern::Privacy::Data {

/// Keeps each status as a property of the data service's default local container, under its status key. Usable
/// only where a data service runs; the shipped configuration names `PreferencesConsentStatusData` instead.
/// Main thread.
class DataServiceConsentStatusData : public Object, public IConsentStatusData {
    HALVERN_OBJECT(DataServiceConsentStatusData)

    /// Finds the data service: `Core::GetService` by default.
    using DataServiceFinder = std::function<std::shared_ptr<::Halvern::Data::IDataService>()>;

    /// Make the store over the running data service. Without one, pass "DataServiceConsentStatusData requires Data
    /// module that is not installed. ..." to `Exceptions::Throw`; when that returns, every use logs the error.
    DataServiceConsentStatusData();
    /// Make the store over the data service that `findDataService` returns at each use (for tests).
    explicit DataServiceConsentStatusData(DataServiceFinder findDataService);
    DataServiceConsentStatusData(const DataServiceConsentStatusData&) = delete;
    DataServiceConsentStatusData& operator=(const DataServiceConsentStatusData&) = delete;
    /// Leave the data service's event when still waiting for the container.
    ~DataServiceConsentStatusData() override;

    /// Return a task that completes once the default local container is initialized (at once when it is).
    [[nodiscard]] Tasks::Task<void> WaitForInitialization() override;
    /// Return the container's status property under the type's key; `Unknown` when the data service is unusable.
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType consentType) override;
    /// Set the container's status property under the type's key; nothing when the data service is unusable.
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    /// Save the default local container; complete with the success the data service reports (false when it is
    /// unusable).
    [[nodiscard]] Tasks::Task<bool> SaveConsentStatuses() override;

private:
    // Return the data service and its default container key, or none (with the error logged).
    std::shared_ptr<::Halvern::Data::IDataService> Validated(std::string& containerKey) const;
    void StopWaiting();

    DataServiceFinder findDataService;
    std::optional<Tasks::TaskCompletionSource<void>> pendingInitialization;  // set only while waiting
    std::shared_ptr<::Engine::Delegate<const std::string&>> waitHandler;     // our handler on the service's event
    std::weak_ptr<::Halvern::Data::IDataService> waitedService;
};

}  // namespace Halvern::Privacy::Data
