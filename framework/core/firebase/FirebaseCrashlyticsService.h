#pragma once

#include <memory>

#include "framework/core/firebase/IFirebaseCrashlytics.h"
#include "framework/core/firebase/IFirebaseCrashlyticsService.h"
#include "framework/core/services/CoreService.h"

namespace Halvern::Firebase {

/// The crash-reporting service over the device's client (`FirebaseCrashlyticsWrapper`); requires the analytics
/// service. Its start fails when no client implementation exists; calls while it is not started are dropped.
/// Main thread.
class FirebaseCrashlyticsService : public CoreService, public virtual IFirebaseCrashlyticsService {
    HALVERN_OBJECT(FirebaseCrashlyticsService)

    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCustomKey(const std::string& key, std::int64_t value) override;
    void SetCustomKey(const std::string& key, double value) override;
    void SetCustomKey(const std::string& key, bool value) override;
    void LogMessage(const std::string& message) override;
    void SetUserId(const std::string& userId) override;
    void LogException(const std::exception& error) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;

protected:
    /// Take the client and start it.
    void OnInitialize() override;
    /// Stop the client.
    void OnDeinitialize() override;

private:
    std::shared_ptr<IFirebaseCrashlytics> client;
};

}  // namespace Halvern::Firebase
