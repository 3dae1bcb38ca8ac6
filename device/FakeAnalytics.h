#pragma once

#include <string>
#include <vector>

#include "framework/core/firebase/IFirebase.h"
#include "framework/core/reflection/Object.h"

namespace Device {

/// A recording analytics client for tests: keeps every event and call in memory. Hand it to the framework with
/// `FirebaseWrapper::SetFirebase`. Main thread.
class FakeAnalytics : public Halvern::Object, public Halvern::Firebase::IFirebase {
    HALVERN_OBJECT(FakeAnalytics)

    /// One logged event.
    struct LoggedEvent {
        std::string name;                                   ///< The event's name.
        Halvern::Firebase::AnalyticsParameters parameters;  ///< Its parameters (empty for none).
    };

    std::vector<LoggedEvent> events;  ///< Every event logged, in order.
    int initializeCalls = 0;          ///< Starts asked for so far.
    bool consent = true;              ///< The last consent set.

    void Initialize() override
    {
        ++initializeCalls;
        initialized = true;
    }
    void Deinitialize() override { initialized = false; }
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters) override
    {
        events.push_back({name, parameters});
    }
    void LogEventOnce(const std::string& name) override { events.push_back({name, {}}); }
    void SetConsent(bool granted) override { consent = granted; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetUserPropertyString(const std::string& name, const std::string& value) override
    {
        events.push_back({"user_property", {{name, value}}});
    }
    [[nodiscard]] std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(const std::string& id) override { appInstanceId = id; }

private:
    bool initialized = false;
    std::string userId;
    std::string appInstanceId;
};

}  // namespace Device
