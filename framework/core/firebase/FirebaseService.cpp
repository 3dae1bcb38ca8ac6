/*
 * Forwards analytics calls to one shared client, which the start takes from the wrapper and
 * initializes. Until that pointer is set, calls do nothing and the instance identifier reads as an
 * empty string. Only the once-per-device event adds logic of its own, with a flag kept in the
 * player preferences.
 */
#include "framework/core/firebase/FirebaseService.h"

#include "engine/PlayerPrefs.h"
#include "framework/core/firebase/FirebaseWrapper.h"

namespace Halvern::Firebase {

void FirebaseService::OnInitialize()
{
    firebase = FirebaseWrapper::Firebase();  // raises without an implementation: the start fails
    firebase->Initialize();
}

void FirebaseService::OnDeinitialize()
{
    if (firebase) firebase->Deinitialize();
}

void FirebaseService::LogEvent(const std::string& name)
{
    if (firebase) firebase->LogEvent(name);
}

void FirebaseService::LogEvent(const std::string& name, const AnalyticsParameters& parameters)
{
    if (firebase) firebase->LogEvent(name, parameters);
}

void FirebaseService::LogEventOnce(const std::string& name)
{
    // Leaving before the flag is written lets an event that was asked for too early still be
    // logged by a later call.
    if (!firebase) return;
    // The name "login" gives the key "event_login_tracked"; changing this format would make
    // devices log their events again.
    const std::string key = "event_" + name + "_tracked";
    if (::Engine::PlayerPrefs::GetInt(key, 0) != 0) return;
    ::Engine::PlayerPrefs::SetInt(key, 1);
    firebase->LogEventOnce(name);
}

void FirebaseService::SetConsent(bool granted)
{
    if (firebase) firebase->SetConsent(granted);
}

void FirebaseService::SetUserId(const std::string& userId)
{
    if (firebase) firebase->SetUserId(userId);
}

void FirebaseService::SetUserPropertyString(const std::string& name, const std::string& value)
{
    if (firebase) firebase->SetUserPropertyString(name, value);
}

std::string FirebaseService::AppInstanceId() const
{
    return firebase ? firebase->AppInstanceId() : std::string();
}

void FirebaseService::SetAppInstanceId(const std::string& id)
{
    if (firebase) firebase->SetAppInstanceId(id);
}

}  // namespace Halvern::Firebase
