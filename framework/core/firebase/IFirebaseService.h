#pragma once

#include <string>

#include "framework/core/firebase/AnalyticsParameterValue.h"
#include "framework/core/services/ICoreService.h"

namespace Halvern::Firebase {

/// The framework's analytics service (identifying; its failure fails the framework start). Main thread.
class IFirebaseService : public virtual ICoreService {
public:
    /// Log an event without parameters.
    virtual void LogEvent(const std::string& name) = 0;
    /// Log an event with parameters (texts, whole numbers or doubles).
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    /// Log an event without parameters the first time on this device only (the preference
    /// "event_<name>_tracked" remembers it).
    virtual void LogEventOnce(const std::string& name) = 0;
    /// Set whether the user agreed to analytics collection.
    virtual void SetConsent(bool granted) = 0;
    /// Set the identifier events are attributed to.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Set an analytics user property.
    virtual void SetUserPropertyString(const std::string& name, const std::string& value) = 0;
    /// Return the analytics instance identifier (may be empty).
    [[nodiscard]] virtual std::string AppInstanceId() const = 0;
    /// Set the analytics instance identifier.
    virtual void SetAppInstanceId(const std::string& id) = 0;
};

}  // namespace Halvern::Firebase
