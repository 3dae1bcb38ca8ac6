#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "framework/core/config/Config.h"
#include "framework/core/firebase/IFirebaseCrashlyticsService.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"

// Doubles of the framework services the publisher SDK reaches, and of the framework's start, for the SDK's tests:
// `FakeSdkFramework::Install()` puts them behind `Lx::LxSDK::Framework()` until the engine shuts down. Each service
// may be dropped (set the pointer to null) to play a framework in which it does not run. Main thread, except where a
// member says otherwise.

namespace Lx {

/// A consent service whose statuses the test sets (every type starts `Unknown`), raising the change event on the
/// main thread or on a worker thread; every asking is recorded and completes only when the test answers it.
class FakeConsentService final : public Halvern::Privacy::IConsentService {
public:
    using ConsentStatus = Halvern::Privacy::ConsentStatus;
    using ConsentType = Halvern::Privacy::ConsentType;
    using Result = Halvern::Privacy::ConsentViewResult;

    std::vector<ConsentType> askings;  ///< The types of every `AskForConsentAsync`, in order.

    /// Set a status without an event.
    void Preset(ConsentType type, ConsentStatus status) { statuses[type] = status; }
    /// Set every single type to `status` without an event.
    void PresetAll(ConsentStatus status);
    /// Set a status and raise the change on this thread.
    void Change(ConsentType type, ConsentStatus status);
    /// Set a status and raise the change on a worker thread, which has ended when this returns.
    void ChangeOnWorker(ConsentType type, ConsentStatus status);
    /// Complete the oldest pending asking with `result`; return whether there was one.
    bool Answer(const Result& result);
    /// End the oldest pending asking with an error; return whether there was one.
    bool Fail(const std::string& error);

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType type) const override;
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    [[nodiscard]] Halvern::Tasks::Task<Result> AskForConsentAsync(ConsentType type) override;
    [[nodiscard]] Halvern::Tasks::Task<Result> OpenConsentManagementAsync() override;

private:
    std::map<ConsentType, ConsentStatus> statuses;
    std::vector<Halvern::Tasks::TaskCompletionSource<Result>> pending;
    Engine::Event<ConsentType, ConsentStatus> changed;
};

/// An analytics service that records what it is asked, in order.
class RecordingAnalyticsService final : public Halvern::Firebase::IFirebaseService {
public:
    /// One logged event.
    struct LoggedEvent {
        std::string name;
        Halvern::Firebase::AnalyticsParameters parameters;
        [[nodiscard]] bool operator==(const LoggedEvent&) const = default;
    };

    std::vector<LoggedEvent> events;                                  ///< `LogEvent` calls, with or without parameters.
    std::vector<std::string> eventsOnce;                              ///< `LogEventOnce` names, every call.
    std::vector<std::pair<std::string, std::string>> userProperties;  ///< `SetUserPropertyString` calls.
    std::string appInstanceId;                                        ///< What `AppInstanceId` answers.

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters) override
    {
        events.push_back({name, parameters});
    }
    void LogEventOnce(const std::string& name) override { eventsOnce.push_back(name); }
    void SetConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserPropertyString(const std::string& name, const std::string& value) override
    {
        userProperties.emplace_back(name, value);
    }
    [[nodiscard]] std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(const std::string& id) override { appInstanceId = id; }
};

/// A remote-configuration service whose flags and values the test sets and whose events the test fires.
class FakeRemoteConfigService final : public Halvern::Firebase::IFirebaseRemoteConfigService {
public:
    using Parameters = Halvern::Firebase::IFirebaseRemoteConfig::Parameters;

    bool initialized = false;  ///< What `IsRemoteConfigInitialized` answers.
    bool loaded = false;       ///< What `IsRemoteConfigLoaded` answers.
    Parameters values;         ///< What `RemoteConfig` answers.
    int fetches = 0;           ///< `FetchRemoteConfig` calls.

    /// Mark the service started and raise `FirebaseRemoteConfigInitializedSuccessful`.
    void FireInitialized();
    /// Take `fetched` as the loaded values, mark them loaded and raise `RemoteConfigLoadingSucceeded`.
    void FireLoadSuccess(Parameters fetched);
    /// Raise `RemoteConfigLoadingFailed` (the flags stay as they are).
    void FireLoadFailure() { failed.Raise(); }

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return started; }
    [[nodiscard]] Engine::Event<const Parameters&>& RemoteConfigLoadingSucceeded() override { return succeeded; }
    [[nodiscard]] Engine::Event<>& RemoteConfigLoadingFailed() override { return failed; }
    [[nodiscard]] bool IsRemoteConfigInitialized() const override { return initialized; }
    [[nodiscard]] bool IsRemoteConfigLoaded() const override { return loaded; }
    [[nodiscard]] const Parameters& RemoteConfig() const override { return values; }
    void FetchRemoteConfig() override { ++fetches; }

private:
    Engine::Event<> started;
    Engine::Event<const Parameters&> succeeded;
    Engine::Event<> failed;
};

/// A crash-reporting service that records the text keys it is given, in order.
class RecordingCrashlyticsService final : public Halvern::Firebase::IFirebaseCrashlyticsService {
public:
    std::vector<std::pair<std::string, std::string>> keys;  ///< Every text `SetCustomKey`, in order.

    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    void SetCustomKey(const std::string& key, const std::string& value) override { keys.emplace_back(key, value); }
    void SetCustomKey(const std::string&, std::int64_t) override {}
    void SetCustomKey(const std::string&, double) override {}
    void SetCustomKey(const std::string&, bool) override {}
    void LogMessage(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void LogException(const std::exception&) override {}
    void SetCrashlyticsCollectionEnabled(bool) override {}
};

/// The framework under the publisher SDK in a test: the four services above (each may be set to null), the
/// cross-promotion service the test gives (none by default), and a framework start the test drives with
/// `InitializeCore`.
class FakeSdkFramework final : public IFrameworkAccess {
public:
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
    std::shared_ptr<FakeRemoteConfigService> remoteConfig = std::make_shared<FakeRemoteConfigService>();
    std::shared_ptr<RecordingCrashlyticsService> crashlytics = std::make_shared<RecordingCrashlyticsService>();
    std::shared_ptr<Halvern::CrossPromo::CrossPromoService> crossPromo;  ///< What `CrossPromo` answers.
    bool coreInitialized = false;                                        ///< What `IsCoreInitialized` answers.
    std::shared_ptr<Halvern::Config::Config> configuration;  ///< What `Configuration` answers; null: none loaded.

    /// Put a fresh double behind `LxSDK::Framework()` (until the engine shuts down) and return it.
    static std::shared_ptr<FakeSdkFramework> Install();

    /// Mark the framework started and raise `CoreInitializationSucceeded`.
    void InitializeCore();
    /// Raise `CoreWillDeinitialize` and mark the framework stopped.
    void DeinitializeCore();

    [[nodiscard]] std::shared_ptr<Halvern::Privacy::IConsentService> Consent() const override { return consent; }
    [[nodiscard]] std::shared_ptr<Halvern::Firebase::IFirebaseService> Analytics() const override { return analytics; }
    [[nodiscard]] std::shared_ptr<Halvern::Firebase::IFirebaseRemoteConfigService> RemoteConfig() const override
    {
        return remoteConfig;
    }
    [[nodiscard]] std::shared_ptr<Halvern::Firebase::IFirebaseCrashlyticsService> Crashlytics() const override
    {
        return crashlytics;
    }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::CrossPromoService> CrossPromo() const override
    {
        return crossPromo;
    }
    [[nodiscard]] std::shared_ptr<Halvern::Config::Config> Configuration() const override { return configuration; }
    [[nodiscard]] bool IsCoreInitialized() const override { return coreInitialized; }
    [[nodiscard]] Engine::Event<>& CoreInitializationSucceeded() override { return succeeded; }
    [[nodiscard]] Engine::Event<>& CoreWillDeinitialize() override { return willDeinitialize; }

private:
    Engine::Event<> succeeded;
    Engine::Event<> willDeinitialize;
};

}  // namespace Lx
