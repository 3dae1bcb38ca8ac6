/*
 * Forwards crash-reporting calls to one shared client, which `OnInitialize` obtains and then
 * starts. While `client` is null each call is dropped without an error, so callers need no check
 * of their own before the first start. `OnDeinitialize` stops the client.
 */
#include "framework/core/firebase/FirebaseCrashlyticsService.h"

#include "framework/core/firebase/FirebaseCrashlyticsWrapper.h"

namespace Halvern::Firebase {

void FirebaseCrashlyticsService::OnInitialize()
{
    // On a first start that raises here, the assignment never happens: `client` stays null and
    // later calls are dropped.
    client = FirebaseCrashlyticsWrapper::FirebaseCrashlytics();  // raises without an implementation
    client->Initialize();
}

void FirebaseCrashlyticsService::OnDeinitialize()
{
    // The check covers a stop after a start that found no client.
    if (client) client->Deinitialize();
}

void FirebaseCrashlyticsService::SetCustomKey(const std::string& key, const std::string& value)
{
    if (client) client->SetCustomKey(key, value);
}

void FirebaseCrashlyticsService::SetCustomKey(const std::string& key, std::int64_t value)
{
    if (client) client->SetCustomKey(key, value);
}

void FirebaseCrashlyticsService::SetCustomKey(const std::string& key, double value)
{
    if (client) client->SetCustomKey(key, value);
}

void FirebaseCrashlyticsService::SetCustomKey(const std::string& key, bool value)
{
    if (client) client->SetCustomKey(key, value);
}

void FirebaseCrashlyticsService::LogMessage(const std::string& message)
{
    if (client) client->LogMessage(message);
}

void FirebaseCrashlyticsService::SetUserId(const std::string& userId)
{
    if (client) client->SetUserId(userId);
}

void FirebaseCrashlyticsService::LogException(const std::exception& error)
{
    if (client) client->LogException(error);
}

void FirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled)
{
    if (client) client->SetCrashlyticsCollectionEnabled(enabled);
}

}  // namespace Halvern::Firebase
