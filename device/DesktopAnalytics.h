#pragma once

#include <string>

#include "framework/core/firebase/IFirebase.h"
#include "framework/core/reflection/Object.h"

namespace Device {

/// The desktop stand-in of the analytics SDK: every event is appended as one line to "analytics_events.log" in
/// the persistent data folder (`<name>` or `<name> <parameters as JSON>`), unless the user withdrew consent.
/// A write that fails is logged once per event and dropped, as a device would drop it. Main thread.
class DesktopAnalytics : public Halvern::Object, public Halvern::Firebase::IFirebase {
    HALVERN_OBJECT(DesktopAnalytics)

    static constexpr const char* kLogFileName = "analytics_events.log";  ///< In the persistent data folder.

    void Initialize() override { initialized = true; }
    void Deinitialize() override { initialized = false; }
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters) override;
    void LogEventOnce(const std::string& name) override { LogEvent(name); }
    void SetConsent(bool granted) override { consent = granted; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetUserPropertyString(const std::string& name, const std::string& value) override;
    [[nodiscard]] std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(const std::string& id) override { appInstanceId = id; }

    /// Return the line written for an event.
    [[nodiscard]] static std::string FormatLine(const std::string& name,
                                                const Halvern::Firebase::AnalyticsParameters& parameters);
    /// Return the parameters as a compact JSON object, keys in order ("{}" for none).
    [[nodiscard]] static std::string ParametersJson(const Halvern::Firebase::AnalyticsParameters& parameters);

private:
    bool initialized = false;
    bool consent = true;  // collection is on until the user withdraws consent
    std::string userId;
    std::string appInstanceId = "desktop-app-instance";
};

}  // namespace Device
