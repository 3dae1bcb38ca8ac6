/*
 * Runs one showing of the native privacy popup from request to close. Show marks the showing open
 * through pendingClose, connects to a receiver object, gathers settings, texts and addresses, and
 * hands them to the popup. The close message comes back through the receiver's event to
 * PopupClosed, which clears that state and completes the task; the continuation attached in Show
 * then builds the granted states. The receiver is connected before the popup is shown because the
 * close arrives through it.
 */
#include "framework/services/privacy/PrivacyPolicyView.h"

#include <string>
#include <utility>

#include "device/android/PrivacyPopup.h"
#include "framework/core/Core.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/native/NativeProxyUtility.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/privacy/PrivacyPolicyViewController.h"
#include "framework/services/privacy/configuration/PrivacyPolicyViewConfigNode.h"

namespace Halvern::Privacy {

namespace {

using Configuration::PrivacyPolicyViewConfigNode;

// The braced lists in ChooseTexts fill these by position, so a change of order here has to be made
// in both lists too.
struct PopupTexts {
    std::string title, content, termsLabel, privacyLabel, acceptLabel, cancelMessage;
};

std::shared_ptr<PrivacyPolicyViewConfigNode> ReadNode()
{
    if (auto config = Core::Config()) {
        if (auto node =
                config->GetDeserializedPropertyTree<PrivacyPolicyViewConfigNode>(PrivacyPolicyViewConfigNode::kKey))
            return node;
    }
    return nullptr;
}

// With useLocalizationModule false the node's plain texts are taken silently. With it true, a
// running service looks up the keys; without one an error is logged and the plain texts still
// serve, so a default node's title is "Important Notice".
PopupTexts ChooseTexts(const PrivacyPolicyViewConfigNode& node,
                       const std::shared_ptr<Localization::ILocalizationService>& localization)
{
    if (localization && node.useLocalizationModule) {
        // The texts stay in logical order: the popup lays out right-to-left scripts itself.
        return {localization->GetString(node.popupTitleKey),
                localization->GetString(node.popupContentKey),
                localization->GetString(node.termsOfServiceButtonLabelKey),
                localization->GetString(node.privacyPolicyButtonLabelKey),
                localization->GetString(node.acknowledgeButtonLabelKey),
                localization->GetString(node.cancelMessageKey)};
    }
    if (!localization && node.useLocalizationModule) {
        HALVERN_LOG.Error(
            "There is no Localization module in the project. Check your Privacy Policy View Config Node.");
    }
    return {node.popupTitleText,
            node.popupContentText,
            node.termsOfServiceButtonLabelText,
            node.privacyPolicyButtonLabelText,
            node.acknowledgeButtonLabelText,
            node.cancelMessageText};
}

}  // namespace

PrivacyPolicyView::PrivacyPolicyView()
    : PrivacyPolicyView([] {
          return Sources{Core::GetService<Localization::ILocalizationService>(),
                         Core::GetService<Metadata::IApplicationMetadataService>(), ReadNode()};
      })
{
}

PrivacyPolicyView::PrivacyPolicyView(SourceFinder findSources) : findSources(std::move(findSources)) {}

PrivacyPolicyView::~PrivacyPolicyView() = default;

ConsentType PrivacyPolicyView::SupportedConsentTypes() const
{
    return ConsentType::PrivacyPolicy | ConsentType::Analytics | ConsentType::Profiling | ConsentType::Over16YearsOld;
}

Tasks::Task<ConsentViewResult> PrivacyPolicyView::Show(const std::vector<ConsentState>& states)
{
    if (pendingClose) {
        return Tasks::Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError("Can't show multiple consent screens at once"));
    }
    // Set before any popup work, so a second Show made meanwhile gets the error. The task is taken
    // now because PopupClosed moves the source away.
    pendingClose.emplace();
    Tasks::Task<void> closed = pendingClose->GetTask();

    const std::string proxyName(ProxyObjectName);
    auto& receiver = Native::NativeProxyUtility::GetOrAddNativeProxy<PrivacyPolicyViewController>(proxyName);
    popupClosed = receiver.PopupClosed.Connect(lifetime, [this] { PopupClosed(); });

    Sources services = findSources ? findSources() : Sources{};
    // Reached without a configuration or without its node; the default node then supplies the
    // settings and texts.
    if (!services.node) services.node = std::make_shared<PrivacyPolicyViewConfigNode>();
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    if (services.metadata) {
        privacyPolicyUrl = services.metadata->GetPrivacyPolicyUrl();
        termsOfServiceUrl = services.metadata->GetTermsOfServiceUrl();
    }

    const auto& node = services.node;
    Device::Android::PrivacyPopup::ConfigureTosAndPrivacyPolicyPopup(node->pauseAppWhenDisplayingPopup);
    const PopupTexts texts = ChooseTexts(*node, services.localization);
    // Terms come before privacy in both the labels and the addresses; the arguments are all
    // strings, so a swap would compile unnoticed.
    Device::Android::PrivacyPopup::ShowTosAndPrivacyPolicyPopup(
        texts.title, texts.content, texts.termsLabel, texts.privacyLabel, texts.acceptLabel, termsOfServiceUrl,
        privacyPolicyUrl, texts.cancelMessage);

    // The list is copied because the caller's vector may be gone when the popup closes. Incoming
    // statuses are not read: two states with Unknown and Granted come back as two Granted, and an
    // empty list gives an empty result.
    return closed.Then([states] {
        std::vector<ConsentState> granted;
        granted.reserve(states.size());
        for (const ConsentState& state : states)
            granted.push_back({state.consentType, ConsentStatus::Granted});
        return ConsentViewResult::FromStates(std::move(granted));
    });
}

void PrivacyPolicyView::PopupClosed()
{
    // A second close message finds no open showing and changes nothing.
    if (!pendingClose) return;
    popupClosed.Disconnect();
    Native::NativeProxyUtility::RemoveNativeProxy<PrivacyPolicyViewController>(std::string(ProxyObjectName));
    // The source is moved out and pendingClose emptied before completing, so a continuation that
    // calls Show from inside TrySetResult starts a new showing instead of getting the error.
    Tasks::TaskCompletionSource<void> close = std::move(*pendingClose);
    pendingClose.reset();
    close.TrySetResult();
}

}  // namespace Halvern::Privacy
