/*
 * Holds one package manager for the process behind a mutex, so calls from several threads share
 * one instance. Only Set registers the reset at engine shutdown; Get merely fills an empty slot.
 */
#include "device/android/PackageManager.h"

#include <mutex>
#include <utility>

#include "device/android/DesktopPackageManager.h"
#include "engine/Engine.h"

namespace Device::Android {

namespace {

// Locked: the ad queues ask on whatever thread delivered their waterfall.
struct Slot {
    std::mutex mutex;
    std::shared_ptr<IPackageManager> held;
};

Slot& TheSlot()
{
    static Slot slot;
    return slot;
}

void ClearSlot()
{
    Slot& slot = TheSlot();
    const std::lock_guard lock(slot.mutex);
    slot.held.reset();
}

}  // namespace

std::shared_ptr<IPackageManager> PackageManager::Get()
{
    Slot& slot = TheSlot();
    const std::lock_guard lock(slot.mutex);
    if (!slot.held) slot.held = std::make_shared<DesktopPackageManager>();
    // The returned pointer shares ownership, so a caller can finish its query after the slot is
    // cleared or replaced.
    return slot.held;
}

void PackageManager::Set(std::shared_ptr<IPackageManager> packageManager)
{
    {
        Slot& slot = TheSlot();
        const std::lock_guard lock(slot.mutex);
        slot.held = std::move(packageManager);
    }
    if (Engine::IsRunning()) Engine::OnShutdown(ClearSlot);
}

}  // namespace Device::Android
