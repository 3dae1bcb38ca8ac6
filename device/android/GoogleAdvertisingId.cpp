/*
 * Routes each question through one mutex-guarded library pointer, which installing replaces,
 * `Implementation` fills when null, and engine shutdown clears after an installation made during a
 * run.
 */
#include "device/android/GoogleAdvertisingId.h"

#include <mutex>
#include <utility>

#include "device/android/DesktopAdvertisingId.h"
#include "engine/Engine.h"

namespace Device::Android {

namespace {

std::mutex& SlotMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold `SlotMutex` for as long as they use the returned reference.
std::shared_ptr<IAdvertisingIdLibrary>& Slot()
{
    static std::shared_ptr<IAdvertisingIdLibrary> library;
    return library;
}

void ClearSlot()
{
    std::lock_guard lock(SlotMutex());
    Slot().reset();
}

}  // namespace

void GoogleAdvertisingId::fetchAdvertisingIdInfo(std::shared_ptr<EngineProxyListener> listener)
{
    // The returned pointer keeps the library alive through this call, which runs unlocked, even if
    // another is installed meanwhile.
    Implementation()->FetchAdvertisingIdInfo(std::move(listener));
}

void GoogleAdvertisingId::SetImplementation(std::shared_ptr<IAdvertisingIdLibrary> library)
{
    {
        std::lock_guard lock(SlotMutex());
        Slot() = std::move(library);
    }
    if (Engine::IsRunning()) Engine::OnShutdown(ClearSlot);
}

std::shared_ptr<IAdvertisingIdLibrary> GoogleAdvertisingId::Implementation()
{
    std::lock_guard lock(SlotMutex());
    if (!Slot()) Slot() = std::make_shared<DesktopAdvertisingId>();
    return Slot();
}

}  // namespace Device::Android
