#pragma once

#include <string>
#include <vector>

#include "device/android/IPrivacyPopup.h"
#include "device/android/PrivacyPopup.h"
#include "engine/MessageDelivery.h"

namespace Device::Android {

/// A recording privacy popup for tests: keeps every call; `Close` plays the user's accept by sending the close
/// message as the native popup does. Install it with `PrivacyPopup::SetImplementation`. Main thread.
class FakePrivacyPopup final : public IPrivacyPopup {
public:
    std::vector<bool> configureCalls;             ///< Each `ConfigureTosAndPrivacyPolicyPopup` argument, in order.
    std::vector<std::vector<std::string>> shown;  ///< The eight texts of each `ShowTosAndPrivacyPolicyPopup`.

    void ConfigureTosAndPrivacyPolicyPopup(bool pauseAppWhenDisplayingPopup) override
    {
        configureCalls.push_back(pauseAppWhenDisplayingPopup);
    }
    void ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                      const std::string& termsButtonLabel, const std::string& privacyPolicyButtonLabel,
                                      const std::string& acceptButtonLabel, const std::string& termsUrl,
                                      const std::string& privacyPolicyUrl, const std::string& cancelMessage) override
    {
        shown.push_back({title, description, termsButtonLabel, privacyPolicyButtonLabel, acceptButtonLabel, termsUrl,
                         privacyPolicyUrl, cancelMessage});
    }

    /// Send the close message, delivered in the next frame (also when nothing was shown: tests of stray messages).
    static void Close()
    {
        Engine::SendMessageToObject(std::string(PrivacyPopup::kReceiverName), std::string(PrivacyPopup::kClosedMessage),
                                    "");
    }
};

}  // namespace Device::Android
