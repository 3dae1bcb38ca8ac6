#pragma once

#include <string>

namespace Device::Android {

/// The publisher's native terms-of-service and privacy-policy popup ("com.tarnwell.privacy.PrivacyPopup"): one
/// modal that shows the policy texts, opens the two policy addresses and closes only when the user accepts. Its
/// close is reported once, as the message `PrivacyPopup::kClosedMessage` to the object `PrivacyPopup::kReceiverName`
/// through the engine's message delivery. Main thread.
class IPrivacyPopup {
public:
    virtual ~IPrivacyPopup() = default;

    /// Set whether the application pauses while the next popup is displayed.
    virtual void ConfigureTosAndPrivacyPolicyPopup(bool pauseAppWhenDisplayingPopup) = 0;
    /// Show the popup with its eight texts (logical order; the popup lays out right-to-left scripts itself). A
    /// second call while a popup is displayed is ignored with a warning.
    virtual void ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                              const std::string& termsButtonLabel,
                                              const std::string& privacyPolicyButtonLabel,
                                              const std::string& acceptButtonLabel, const std::string& termsUrl,
                                              const std::string& privacyPolicyUrl,
                                              const std::string& cancelMessage) = 0;
};

}  // namespace Device::Android
