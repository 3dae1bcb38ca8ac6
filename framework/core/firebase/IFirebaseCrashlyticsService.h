#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "framework/core/services/ICoreService.h"

namespace Halvern::Firebase {

/// The framework's crash-reporting service (identifying; its failure fails the framework start). Main thread.
class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    /// Attach a key and text value to crash reports.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    /// Attach a key and whole number to crash reports.
    virtual void SetCustomKey(const std::string& key, std::int64_t value) = 0;
    /// Attach a key and number to crash reports.
    virtual void SetCustomKey(const std::string& key, double value) = 0;
    /// Attach a key and flag to crash reports.
    virtual void SetCustomKey(const std::string& key, bool value) = 0;
    /// Add a line to the log sent with the next crash report.
    virtual void LogMessage(const std::string& message) = 0;
    /// Set the identifier crash reports are attributed to.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Record a caught error as a non-fatal report.
    virtual void LogException(const std::exception& error) = 0;
    /// Set whether crash reports are collected.
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace Halvern::Firebase
