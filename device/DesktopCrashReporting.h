#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "framework/core/firebase/IFirebaseCrashlytics.h"
#include "framework/core/reflection/Object.h"

namespace Device {

/// The desktop stand-in of the crash-reporting SDK: keeps the custom keys, log lines, user id and recorded
/// errors that a crash report would carry, in memory for the run. Nothing is kept while collection is off.
/// Main thread.
class DesktopCrashReporting : public Halvern::Object, public Halvern::Firebase::IFirebaseCrashlytics {
    HALVERN_OBJECT(DesktopCrashReporting)

    void Initialize() override { initialized = true; }
    void Deinitialize() override { initialized = false; }
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCustomKey(const std::string& key, std::int64_t value) override;
    void SetCustomKey(const std::string& key, double value) override;
    void SetCustomKey(const std::string& key, bool value) override;
    void LogMessage(const std::string& message) override;
    void SetUserId(const std::string& id) override;
    void LogException(const std::exception& error) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }

    /// Return whether the SDK has been started and not stopped.
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    /// Return the custom keys, each value as its text.
    [[nodiscard]] const std::map<std::string, std::string>& CustomKeys() const { return customKeys; }
    /// Return the log lines, in order.
    [[nodiscard]] const std::vector<std::string>& Messages() const { return messages; }
    /// Return the texts of the recorded errors, in order.
    [[nodiscard]] const std::vector<std::string>& Exceptions() const { return exceptions; }
    /// Return the user id.
    [[nodiscard]] const std::string& UserId() const { return userId; }

private:
    bool initialized = false;
    bool collectionEnabled = true;
    std::map<std::string, std::string> customKeys;
    std::vector<std::string> messages;
    std::vector<std::string> exceptions;
    std::string userId;
};

}  // namespace Device
