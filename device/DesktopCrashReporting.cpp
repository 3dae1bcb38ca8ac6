/*
 * Collects crash-report data in memory, testing the collection switch at each store. Number and
 * boolean keys become text and go through the string overload, which holds the only map write; a
 * repeated key replaces its value.
 */
#include "device/DesktopCrashReporting.h"

#include "engine/runtime/NumberText.h"

namespace Device {

void DesktopCrashReporting::SetCustomKey(const std::string& key, const std::string& value)
{
    if (collectionEnabled) customKeys[key] = value;
}

void DesktopCrashReporting::SetCustomKey(const std::string& key, std::int64_t value)
{
    SetCustomKey(key, std::to_string(value));
}

void DesktopCrashReporting::SetCustomKey(const std::string& key, double value)
{
    SetCustomKey(key, Engine::NumberText::FormatRoundTrip(value));
}

void DesktopCrashReporting::SetCustomKey(const std::string& key, bool value)
{
    // The explicit `std::string` selects the string overload: a bare `const char*` would convert
    // to bool and call this function again without end.
    SetCustomKey(key, std::string(value ? "true" : "false"));
}

void DesktopCrashReporting::LogMessage(const std::string& message)
{
    if (collectionEnabled) messages.push_back(message);
}

void DesktopCrashReporting::SetUserId(const std::string& id)
{
    if (collectionEnabled) userId = id;
}

void DesktopCrashReporting::LogException(const std::exception& error)
{
    if (collectionEnabled) exceptions.emplace_back(error.what());
}

}  // namespace Device
