/*
 * Answers advertising-identifier questions from the preference store: the caller's thread reads or
 * makes the values, then a worker thread delivers copies to the listener.
 */
#include "device/android/DesktopAdvertisingId.h"

#include <utility>

#include "engine/PlayerPrefs.h"
#include "engine/runtime/Guid.h"
#include "framework/core/threading/ThreadUtility.h"

namespace Device::Android {

void DesktopAdvertisingId::SetLimitAdTracking(bool enabled)
{
    Engine::PlayerPrefs::SetInt(kLimitAdTrackingPreference, enabled ? 1 : 0);
}

std::string DesktopAdvertisingId::DeviceAdvertisingId()
{
    const std::string stored = Engine::PlayerPrefs::GetString(kIdPreference);
    if (auto id = Engine::Guid::TryParse(stored)) return id->ToString();
    // A fresh device, or a value damaged on disk: a device resets its identifier the same way.
    std::string made = Engine::Guid::NewGuid().ToString();
    // Stored before it is returned, so the next call parses this text and gives the same
    // identifier.
    Engine::PlayerPrefs::SetString(kIdPreference, made);
    return made;
}

void DesktopAdvertisingId::FetchAdvertisingIdInfo(std::shared_ptr<EngineProxyListener> listener)
{
    if (!listener) return;
    const bool limitAdTracking = Engine::PlayerPrefs::GetInt(kLimitAdTrackingPreference, 0) != 0;
    // Both values are read before the worker starts, so a switch changed afterwards does not alter
    // this answer.
    std::string id = DeviceAdvertisingId();
    // The callable shares ownership of the listener, which therefore outlives this call even if
    // the caller drops its pointer.
    Halvern::Utility::ThreadUtility::RunMethodInThread(
        "GoogleAdvertisingId", [listener = std::move(listener), limitAdTracking, id = std::move(id)] {
            listener->AdvertisingIdInfoReceived(limitAdTracking, id, "");
        });
}

}  // namespace Device::Android
