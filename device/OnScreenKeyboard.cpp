/*
 * Ties the keyboard interface to its desktop class with one `EngineRunSlot` type; `Get` and `Set`
 * go through that same slot and add no rules of their own.
 */
#include "device/OnScreenKeyboard.h"

#include <utility>

#include "device/DesktopOnScreenKeyboard.h"
#include "device/internal/EngineRunSlot.h"

namespace Device {

namespace {

using Slot = internal::EngineRunSlot<IOnScreenKeyboard, DesktopOnScreenKeyboard>;

}  // namespace

std::shared_ptr<IOnScreenKeyboard> OnScreenKeyboard::Get()
{
    return Slot::Get();
}

void OnScreenKeyboard::Set(std::shared_ptr<IOnScreenKeyboard> keyboard)
{
    Slot::Set(std::move(keyboard));
}

}  // namespace Device
