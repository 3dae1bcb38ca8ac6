/*
 * Passes both calls to a slot keyed by this interface and its desktop class; the slot makes the
 * desktop service on demand and drops it at engine shutdown.
 */
#include "device/android/LocalNotifications.h"

#include <utility>

#include "device/android/DesktopLocalNotifications.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = Device::internal::EngineRunSlot<ILocalNotifications, DesktopLocalNotifications>;

}  // namespace

std::shared_ptr<ILocalNotifications> LocalNotifications::Get()
{
    return Slot::Get();
}

void LocalNotifications::Set(std::shared_ptr<ILocalNotifications> service)
{
    Slot::Set(std::move(service));
}

}  // namespace Device::Android
