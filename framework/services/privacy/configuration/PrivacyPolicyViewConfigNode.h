#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/services/metadata/configuration/LocalizedPrivacyPolicyUrls.h"

namespace Halvern::Privacy::Configuration {

/// The privacy-policy popup's settings and texts, under "core.default_pp_screen": either the localization keys of
/// its six texts or the texts themselves. The popup's addresses come from the metadata service, not from here.
/// Main thread.
class PrivacyPolicyViewConfigNode : public Config::ConfigNode {
    HALVERN_OBJECT(PrivacyPolicyViewConfigNode)

    static constexpr std::string_view kKey = "core.default_pp_screen";  ///< The node's key.

    std::string termsOfServiceUrl;  ///< Carried in the node; not read.
    std::string privacyPolicyUrl;   ///< Carried in the node; not read.
    std::vector<std::shared_ptr<Metadata::Configuration::LocalizedPrivacyPolicyUrls>> localizedUrls;  ///< Not read.
    std::int32_t companyIndex = 0;                 ///< Carried in the node; not read.
    bool pauseAppWhenDisplayingPopup = true;       ///< The application pauses while the popup is displayed.
    bool useLocalizationModule = true;             ///< The texts come from the localization service by the keys below.
    std::string popupTitleKey = "pp_popup_title";  ///< Key of the title.
    std::string popupContentKey = "pp_popup_contents_both";                      ///< Key of the text.
    std::string privacyPolicyButtonLabelKey = "pp_privacy_policy_button_label";  ///< Key of the policy button.
    std::string termsOfServiceButtonLabelKey = "pp_tos_button_label";            ///< Key of the terms button.
    std::string acknowledgeButtonLabelKey = "pp_ack_button_label";               ///< Key of the accept button.
    std::string cancelMessageKey = "pp_cancel_label";                            ///< Key of the cancel message.
    std::string popupTitleText = "Important Notice";                             ///< Title without localization.
    /// Text without localization.
    std::string popupContentText = "I confirm I have read and accept the Privacy Policy and Terms of Service.";
    std::string privacyPolicyButtonLabelText = "Privacy Policy";     ///< Policy button without localization.
    std::string termsOfServiceButtonLabelText = "Terms of Service";  ///< Terms button without localization.
    std::string acknowledgeButtonLabelText = "Accept & Continue";    ///< Accept button without localization.
    /// Cancel message without localization.
    std::string cancelMessageText = "You need to accept the privacy policy first.";

    /// Return "core.default_pp_screen".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
};

}  // namespace Halvern::Privacy::Configuration
