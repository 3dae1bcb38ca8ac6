#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/IMessageReceiver.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "monetization/publisher_sdk/IAttributionProvider.h"
#include "monetization/publisher_sdk/LxCoreModules.h"

namespace Lx {

// The attribution provider
// ========================
//
// `AppsFlyerProvider` starts the attribution SDK for the facade with the application's keys, ties the install to the
// analytics instance, reports which publisher modules the build carries, and learns the install's conversion data:
// organic, or from which ad network and campaign. It records the ad network as the analytics user property
// "ad_network" and in the preference `kAdSourcePreference`, and raises `ReceivedConversionData` each time a
// conversion answer was handled: data, a failure, or no answer within `kConversionTimeoutSeconds` of real time after
// the start. The facade's ads start may wait for that first answer.
//
// The SDK answers by messages to this component's object (`OnMessage`), so every callback runs on the main thread,
// in a later frame than the call that caused it. A later answer (data after the time-out, a second callback) updates
// the data and the records and raises the event again.

/// The attribution provider of the publisher SDK: a component on the facade's child object "AppsFlyerProvider",
/// over the attribution SDK of `Device::AttributionSdk`. Main thread.
class AppsFlyerProvider final : public Engine::Behaviour, public IAttributionProvider, public Engine::IMessageReceiver {
public:
    /// Real seconds after `Initialize` by which a missing conversion answer counts as a failure.
    static constexpr double kConversionTimeoutSeconds = 10.0;
    /// The preference that keeps the install's ad source: the ad network, or "organic".
    static constexpr std::string_view kAdSourcePreference = "LxSDK_ad_source";

    /* IAttributionProvider */

    /// Start attribution (keys of the build, never logged): the SDK is set up and started, the conversion time-out
    /// runs, and the build's additional data goes out now when the framework is up and again whenever its start
    /// succeeds.
    void Initialize(const std::string& appId, const std::string& devKey) override;
    [[nodiscard]] bool HasConversionData() const override { return hasConversionData; }
    [[nodiscard]] const std::optional<ConversionDataMap>& ConversionData() const override { return conversionData; }
    void SetConsent(bool hasConsent) override { hasGdprConsent = hasConsent; }
    void ChangeConsent(bool changeConsent) override { hasGdprConsent = changeConsent; }
    [[nodiscard]] bool HasGdprConsent() const override { return hasGdprConsent; }
    /// Attribute and open the store through the SDK; its link comes back in `onOpenStoreLinkGenerated`.
    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const std::map<std::string, std::string>& parameters) override;
    void SetUninstallToken(const std::string& token) override;
    /// Nothing on this platform.
    void SetupUninstall() {}

    /* SDK CALLBACKS, in the receiver's slot order */

    /// Take the conversion data (JSON text): record the ad network and the campaign, then answer.
    void onConversionDataSuccess(const std::string& conversionJson);
    /// Take a conversion failure: the ad network is "unknown"; then answer.
    void onConversionDataFail(const std::string& error);
    /// Log the app-open attribution data.
    void onAppOpenAttribution(const std::string& attributionJson);
    /// Log an app-open attribution failure.
    void onAppOpenAttributionFailure(const std::string& error);
    /// Log a generated invite link.
    void onInviteLinkGenerated(const std::string& link);
    /// Log an invite link failure.
    void onInviteLinkGeneratedFailure(const std::string& error);
    /// Log a generated store link.
    void onOpenStoreLinkGenerated(const std::string& link);

    /// Take a message of the SDK: the callback of that name with the payload; other names are ignored.
    void OnMessage(const std::string& methodName, const std::string& payload) override;

    /// Return the additional data the build reports: "lxsdk" (the SDK's version and the mediation tag), "cp" and
    /// "ads" (module versions from `modules`: a row's text up to its first "/", "" without a row) and "med" (the
    /// mediation plug-in's version).
    [[nodiscard]] static std::map<std::string, std::string> AdditionalData(
        const std::vector<LxCoreModules::Module>& modules, const std::string& mediationVersion);

protected:
    /// Raise `ReceivedConversionData`.
    virtual void OnReceivedConversionData();

private:
    static Engine::Routine ConversionTimeout(Engine::Ref<AppsFlyerProvider> provider);
    void SendAdditionalData();
    void Answered();

    bool hasGdprConsent = false;  // kept for the facade; the provider itself does not read it
    bool hasConversionData = false;
    std::optional<ConversionDataMap> conversionData;
};

}  // namespace Lx
