#pragma once

#include <string>

#include "framework/core/firebase/AnalyticsParameterValue.h"

namespace Halvern::Firebase {

/// The analytics client: the bridge to the device's analytics SDK.
///
/// The framework creates the first registered implementation (`FirebaseWrapper`) and calls it from the main
/// thread only. `Initialize` may be called more than once (the remote-configuration handler and the analytics
/// service both do): later calls do nothing.
class IFirebase {
public:
    virtual ~IFirebase() = default;

    /// Start the SDK. A second call does no harm.
    virtual void Initialize() = 0;
    /// Stop the SDK.
    virtual void Deinitialize() = 0;
    /// Return whether the SDK has been started and not stopped.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Log an event without parameters.
    virtual void LogEvent(const std::string& name) = 0;
    /// Log an event with parameters.
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    /// Log an event without parameters; the once-per-device bookkeeping is the analytics service's.
    virtual void LogEventOnce(const std::string& name) = 0;
    /// Set whether the user agreed to analytics collection.
    virtual void SetConsent(bool granted) = 0;
    /// Set the identifier events are attributed to.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Set a user property.
    virtual void SetUserPropertyString(const std::string& name, const std::string& value) = 0;
    /// Return the analytics instance identifier (may be empty).
    [[nodiscard]] virtual std::string AppInstanceId() const = 0;
    /// Set the analytics instance identifier.
    virtual void SetAppInstanceId(const std::string& id) = 0;
};

}  // namespace Halvern::Firebase
