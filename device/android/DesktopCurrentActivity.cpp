/*
 * Turns a request to start an activity into one log line naming the action.
 */
#include "device/android/DesktopCurrentActivity.h"

#include "engine/Debug.h"

namespace Device::Android {

void DesktopCurrentActivity::StartActivity(const std::string& action)
{
    Engine::Debug::Log("StartActivity " + action);
}

}  // namespace Device::Android
