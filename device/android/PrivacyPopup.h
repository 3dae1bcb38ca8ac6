#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "device/android/IPrivacyPopup.h"

namespace Device::Android {

/// The static calls of the Android runtime class "com.tarnwell.privacy.PrivacyPopup", forwarded to the popup this
/// device has: the desktop popup (`DesktopPrivacyPopup`, made on first use) unless a test or the app installed
/// another. Main thread.
class PrivacyPopup {
public:
    /// The Android runtime class these calls stand for.
    static constexpr std::string_view kClassName = "com.tarnwell.privacy.PrivacyPopup";
    /// The object the popup reports its close to.
    static constexpr std::string_view kReceiverName = "core_default_pp_tos_view";
    /// The message the popup sends when it closes.
    static constexpr std::string_view kClosedMessage = "NativePopupClosed";

    PrivacyPopup() = delete;

    /// Forward to the installed popup's `ConfigureTosAndPrivacyPolicyPopup`.
    static void ConfigureTosAndPrivacyPolicyPopup(bool pauseAppWhenDisplayingPopup);
    /// Forward to the installed popup's `ShowTosAndPrivacyPolicyPopup`.
    static void ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                             const std::string& termsButtonLabel,
                                             const std::string& privacyPolicyButtonLabel,
                                             const std::string& acceptButtonLabel, const std::string& termsUrl,
                                             const std::string& privacyPolicyUrl, const std::string& cancelMessage);

    /// Install the popup the calls go to (null: the desktop popup again). An installation made while the engine
    /// runs is undone when the engine shuts down, so one test's fake never reaches the next.
    static void SetImplementation(std::shared_ptr<IPrivacyPopup> popup);
    /// Return the installed popup, making the desktop one when none is installed.
    [[nodiscard]] static std::shared_ptr<IPrivacyPopup> Implementation();
};

}  // namespace Device::Android
