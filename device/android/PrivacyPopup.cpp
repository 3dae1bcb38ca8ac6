/*
 * Forwards the static popup calls to whatever implementation the slot holds at that moment, making
 * the desktop popup if it is empty. Installing a popup and making one both register ClearSlot when
 * the engine is running, so neither outlives that run in the slot.
 */
#include "device/android/PrivacyPopup.h"

#include <mutex>
#include <utility>

#include "device/android/DesktopPrivacyPopup.h"
#include "engine/Engine.h"

namespace Device::Android {

namespace {

std::mutex& SlotMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IPrivacyPopup>& Slot()
{
    static std::shared_ptr<IPrivacyPopup> popup;
    return popup;
}

void ClearSlot()
{
    std::lock_guard lock(SlotMutex());
    Slot().reset();
}

}  // namespace

void PrivacyPopup::ConfigureTosAndPrivacyPolicyPopup(bool pauseAppWhenDisplayingPopup)
{
    Implementation()->ConfigureTosAndPrivacyPolicyPopup(pauseAppWhenDisplayingPopup);
}

void PrivacyPopup::ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                                const std::string& termsButtonLabel,
                                                const std::string& privacyPolicyButtonLabel,
                                                const std::string& acceptButtonLabel, const std::string& termsUrl,
                                                const std::string& privacyPolicyUrl, const std::string& cancelMessage)
{
    Implementation()->ShowTosAndPrivacyPolicyPopup(title, description, termsButtonLabel, privacyPolicyButtonLabel,
                                                   acceptButtonLabel, termsUrl, privacyPolicyUrl, cancelMessage);
}

void PrivacyPopup::SetImplementation(std::shared_ptr<IPrivacyPopup> popup)
{
    {
        std::lock_guard lock(SlotMutex());
        Slot() = std::move(popup);
    }
    // Outside a running engine nothing is registered here, and the popup stays until it is
    // replaced or cleared.
    if (Engine::IsRunning()) Engine::OnShutdown(ClearSlot);
}

std::shared_ptr<IPrivacyPopup> PrivacyPopup::Implementation()
{
    // Carries the news of a fresh popup out of the locked block, so the reset is registered once
    // per creation and with the mutex free, which ClearSlot needs to take.
    bool made = false;
    std::shared_ptr<IPrivacyPopup> popup;
    {
        std::lock_guard lock(SlotMutex());
        // Check and creation share one lock, so two callers cannot each make a popup.
        if (!Slot()) {
            Slot() = std::make_shared<DesktopPrivacyPopup>();
            made = true;
        }
        // Copied under the lock, so the caller's popup stays alive if the slot is cleared
        // afterwards.
        popup = Slot();
    }
    // The desktop popup holds objects of this engine run: the next run makes its own.
    if (made && Engine::IsRunning()) Engine::OnShutdown(ClearSlot);
    return popup;
}

}  // namespace Device::Android
