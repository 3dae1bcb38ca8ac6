#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Connection.h"
#include "engine/Lifetime.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/privacy/IConsentView.h"

namespace Halvern::Localization {
class ILocalizationService;
}
namespace Halvern::Metadata {
class IApplicationMetadataService;
}

namespace Halvern::Privacy::Configuration {
class PrivacyPolicyViewConfigNode;
}

namespace Halvern::Privacy {

/// The consent view that asks for acceptance of the privacy policy and the terms of service through the native
/// privacy popup, and grants every type it was shown once the popup closes.
///
/// A showing: the receiver "core_default_pp_tos_view" is made and followed, the popup gets the pause setting and
/// its eight texts (from the node "core.default_pp_screen", through the localization service when configured, and
/// the metadata service's addresses), and the popup's close completes the showing and removes the receiver. The
/// consent service shows one view at a time, so the one receiver belongs to the one open showing. Main thread.
class PrivacyPolicyView : public Object, public IConsentView {
    HALVERN_OBJECT(PrivacyPolicyView)

    /// The name of the receiver object the native popup reports to.
    static constexpr std::string_view ProxyObjectName = "core_default_pp_tos_view";

    /// What a showing reads: the services (null when none runs) and the node (null: its defaults).
    struct Sources {
        std::shared_ptr<Localization::ILocalizationService> localization;  ///< The texts by key.
        std::shared_ptr<Metadata::IApplicationMetadataService> metadata;   ///< The two addresses.
        std::shared_ptr<Configuration::PrivacyPolicyViewConfigNode> node;  ///< Settings and texts.
    };
    /// Finds the sources at each showing.
    using SourceFinder = std::function<Sources()>;

    /// Make a view that reads the running services (`Core::GetService`) and the configuration's node: the
    /// registry's factory.
    PrivacyPolicyView();
    /// Make a view that reads what `findSources` gives (tests and tools).
    explicit PrivacyPolicyView(SourceFinder findSources);
    PrivacyPolicyView(const PrivacyPolicyView&) = delete;
    PrivacyPolicyView& operator=(const PrivacyPolicyView&) = delete;
    ~PrivacyPolicyView() override;

    /// Return `PrivacyPolicy | Analytics | Profiling | Over16YearsOld` (23).
    [[nodiscard]] ConsentType SupportedConsentTypes() const override;
    /// Show the popup and complete, after its close, with each of `states` in order as `Granted`; complete at once
    /// with the error "Can't show multiple consent screens at once" while this view's popup is open.
    [[nodiscard]] Tasks::Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) override;

private:
    void PopupClosed();

    SourceFinder findSources;
    std::optional<Tasks::TaskCompletionSource<void>> pendingClose;
    ::Engine::Connection popupClosed;  // the receiver's close, while a showing is open
    ::Engine::Lifetime lifetime;
};

}  // namespace Halvern::Privacy
