/*
 * Starts the attribution SDK and turns its conversion answers into analytics user properties and a
 * stored preference. Requests go out with the name of this component's object, and the answers
 * come back as named messages that `OnMessage` hands to the matching callback. Success, failure
 * and the time-out routine end in the same step, which sets the answered flag before it raises the
 * event, so a listener already finds the flag true. The additional data travels separately, driven
 * by the start of the framework's core.
 */
#include "monetization/publisher_sdk/AppsFlyerProvider.h"

#include <exception>
#include <memory>
#include <utility>

#include "device/AttributionSdk.h"
#include "device/MediationSdk.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonNode.h"
#include "framework/core/Log.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/LxSDKVersion.h"

namespace Lx {

namespace {

// The mediation network's tag after the SDK version in the additional data.
constexpr std::string_view kMediationTag = "IS";

// The value of `key` when it is present and not null.
const Engine::JsonNode* Present(const ConversionDataMap& data, const std::string& key)
{
    // The result points into `data`, so it must not be used after the map is changed or replaced.
    // A JSON null is treated like a missing key.
    const auto found = data.find(key);
    return found == data.end() || found->second.is_null() ? nullptr : &found->second;
}

// A text value as it is; any other value as its JSON text.
std::string TextOf(const Engine::JsonNode& value)
{
    return value.is_string() ? value.get<std::string>() : Engine::JsonText(value);
}

// Skipped while the framework's analytics service does not run.
void SetUserProperty(const std::string& name, const std::string& value)
{
    if (const auto analytics = LxSDK::Framework().Analytics()) analytics->SetUserPropertyString(name, value);
}

// The first row with the name wins. A row "1.4.0/abc" gives "1.4.0"; a row without a slash is
// returned whole, since `substr` then runs to the end of the text.
std::string ModuleVersion(const std::vector<LxCoreModules::Module>& modules, std::string_view name)
{
    for (const auto& [module, row] : modules) {
        if (module == name) return row.substr(0, row.find('/'));
    }
    return {};
}

}  // namespace

void AppsFlyerProvider::Initialize(const std::string& appId, const std::string& devKey)
{
    Engine::Debug::Log("START APPS FLYER INITIALIZE ");
    const auto sdk = Device::AttributionSdk::Get();
    // The object's name tells the SDK where to send its messages, so the object must keep that
    // name while answers are awaited.
    sdk->initSDK(devKey, appId, gameObject().name);
    if (const auto analytics = LxSDK::Framework().Analytics()) {
        const std::string instanceId = analytics->AppInstanceId();
        // Set between set-up and start, so the id is in place before the SDK starts; an empty id
        // is not passed on.
        if (!instanceId.empty()) sdk->setCustomerUserId(instanceId);
    }
    sdk->startSDK();
    sdk->startAdRevenue();
    StartRoutine(ConversionTimeout(*this));
    IFrameworkAccess& framework = LxSDK::Framework();
    // This check covers a core that was already up before the subscription below; the subscription
    // covers a start that succeeds later.
    if (framework.IsCoreInitialized()) SendAdditionalData();
    framework.CoreInitializationSucceeded().Connect(*this, [this] { SendAdditionalData(); });
    Engine::Debug::Log("END APPS FLYER INITIALIZE ");
}

void AppsFlyerProvider::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                              const std::map<std::string, std::string>& parameters)
{
    Device::AttributionSdk::Get()->attributeAndOpenStore(appId, campaign, parameters, gameObject().name);
}

void AppsFlyerProvider::SetUninstallToken(const std::string& token)
{
    Device::AttributionSdk::Get()->updateServerUninstallToken(token);
}

void AppsFlyerProvider::onConversionDataSuccess(const std::string& conversionJson)
{
    try {
        // The new data replaces the old before its fields are read, so a failure further down
        // leaves it in place. If the parsing itself throws, the earlier data stays.
        conversionData = Device::IAttributionSdk::CallbackStringToDictionary(conversionJson);
        if (conversionData) {
            // Without a status, neither the user property nor the preference is touched, and an ad
            // source stored earlier remains.
            if (const Engine::JsonNode* status = Present(*conversionData, "af_status")) {
                const Engine::JsonNode* mediaSource = Present(*conversionData, "media_source");
                // A paid install names its network; anything else, a non-organic one without a source included,
                // counts as organic.
                const std::string adSource =
                    TextOf(*status) == "Non-organic" && mediaSource != nullptr ? TextOf(*mediaSource) : "organic";
                SetUserProperty("ad_network", adSource);
                Engine::PlayerPrefs::SetString(kAdSourcePreference, adSource);
            }
            // Read independently of the status: an organic install that carries a campaign still
            // has it recorded.
            if (const Engine::JsonNode* campaign = Present(*conversionData, "campaign")) {
                SetUserProperty("campaign", TextOf(*campaign));
            }
        }
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("AppsFlyerProvider :: onConversionDataSuccess :: ") + error.what());
    }
    // Outside the `try`, so an unreadable payload counts as an answer too and listeners are not
    // left to the time-out. The answered flag can therefore be true while `conversionData` is
    // empty.
    Answered();
}

void AppsFlyerProvider::onConversionDataFail(const std::string& /*error*/)
{
    // Only the user property changes here; the stored preference and any conversion data received
    // earlier keep their values.
    SetUserProperty("ad_network", "unknown");
    Answered();
}

void AppsFlyerProvider::onAppOpenAttribution(const std::string& attributionJson)
{
    Engine::Debug::Log("onAppOpenAttribution: " + attributionJson);
    (void)Device::IAttributionSdk::CallbackStringToDictionary(attributionJson);  // nothing here uses it yet
}

void AppsFlyerProvider::onAppOpenAttributionFailure(const std::string& error)
{
    Engine::Debug::Log("onAppOpenAttributionFailure: " + error);
}

void AppsFlyerProvider::onInviteLinkGenerated(const std::string& link)
{
    Engine::Debug::Log("onInviteLinkGenerated: " + link);
}

void AppsFlyerProvider::onInviteLinkGeneratedFailure(const std::string& error)
{
    Engine::Debug::Log("onInviteLinkGeneratedFailure: " + error);
}

void AppsFlyerProvider::onOpenStoreLinkGenerated(const std::string& link)
{
    Engine::Debug::Log("onOpenStoreLinkGenerated: " + link);
}

void AppsFlyerProvider::OnMessage(const std::string& methodName, const std::string& payload)
{
    using Sdk = Device::IAttributionSdk;
    using Callback = void (AppsFlyerProvider::*)(const std::string&);
    // Names are compared in full. A further SDK callback needs its own row here, because a message
    // without one is dropped without a log line.
    static constexpr std::pair<std::string_view, Callback> kCallbacks[] = {
        {Sdk::kOnConversionDataSuccess, &AppsFlyerProvider::onConversionDataSuccess},
        {Sdk::kOnConversionDataFail, &AppsFlyerProvider::onConversionDataFail},
        {Sdk::kOnAppOpenAttribution, &AppsFlyerProvider::onAppOpenAttribution},
        {Sdk::kOnAppOpenAttributionFailure, &AppsFlyerProvider::onAppOpenAttributionFailure},
        {Sdk::kOnInviteLinkGenerated, &AppsFlyerProvider::onInviteLinkGenerated},
        {Sdk::kOnInviteLinkGeneratedFailure, &AppsFlyerProvider::onInviteLinkGeneratedFailure},
        {Sdk::kOnOpenStoreLinkGenerated, &AppsFlyerProvider::onOpenStoreLinkGenerated},
    };
    for (const auto& [name, callback] : kCallbacks) {
        if (name == methodName) {
            (this->*callback)(payload);
            return;
        }
    }
}

// The comma in "cp" is always written, so the position tells the two modules apart: with only the
// first at 1.2.0 the value is "1.2.0,", with only the second it is ",1.2.0", and with neither it
// is ",".
std::map<std::string, std::string> AppsFlyerProvider::AdditionalData(const std::vector<LxCoreModules::Module>& modules,
                                                                     const std::string& mediationVersion)
{
    return {
        {"lxsdk", std::string(LxSDKVersion::Version) + " " + std::string(kMediationTag)},
        {"cp",
         ModuleVersion(modules, "decoreator_cross_promotion") + "," + ModuleVersion(modules, "cross_promo_tovix")},
        {"ads", ModuleVersion(modules, "advertisements")},
        {"med", mediationVersion},
    };
}

void AppsFlyerProvider::OnReceivedConversionData()
{
    ReceivedConversionData.Raise();
}

// Static and given a reference instead of `this`, because the component may be destroyed during
// the wait; the reference is resolved only afterwards. An answer that came in time makes the
// routine end without effect, while one that comes later is still handled as usual.
Engine::Routine AppsFlyerProvider::ConversionTimeout(Engine::Ref<AppsFlyerProvider> provider)
{
    co_await Engine::WaitForSecondsRealtime{kConversionTimeoutSeconds};
    AppsFlyerProvider* alive = provider.Get();
    if (alive != nullptr && !alive->hasConversionData) alive->onConversionDataFail("");
}

// Standard exceptions are logged and stop here. `Initialize` calls this before it subscribes to
// the core's start, so an exception let through would skip that subscription and the later sends
// with it.
void AppsFlyerProvider::SendAdditionalData()
{
    try {
        Device::AttributionSdk::Get()->setAdditionalData(
            AdditionalData(LxCoreModules::Modules(), Device::MediationSdk::Get()->pluginVersion()));
    } catch (const std::exception& error) {
        // The runtime keeps no stack trace with an exception: its place in the message stays empty.
        Halvern::Log::Error("AppsFlyerProvider :: SendAdditionalData Problem with ");
        Halvern::Log::ErrorFormat("Error while sending AppsFlyer Additional Metadata.\n{0}\n{1}", error.what(), "");
    }
}

void AppsFlyerProvider::Answered()
{
    // Nothing sets the flag back to false, so it means that at least one answer was handled, not
    // that the data is usable. The event is raised on each pass, so listeners must cope with
    // repeats.
    hasConversionData = true;
    OnReceivedConversionData();
}

}  // namespace Lx
