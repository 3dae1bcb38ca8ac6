/*
 * Sets up what a publisher SDK test runs in: the local configuration is written as a property list
 * into the content root, then fakes replace the platform services and the real SDK is bound behind
 * the facade. Both constructors write the configuration before they reach the shared wiring, so
 * the text is in place before anything can read it. Starting is a separate step, which leaves a
 * test time to change the fakes first. The lookups search the running engine for what the SDK made
 * of the provider types it was given.
 */
#include "tests/monetization/publisher_sdk/SdkWorld.h"

#include <filesystem>
#include <utility>

#include "device/SocialSdk.h"
#include "device/android/CountryUtility.h"
#include "device/android/CurrentActivity.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "monetization/publisher_sdk/PublisherSdk.h"
#include "tests/support/Files.h"

namespace LxTests {

Settings ShippedSettings()
{
    return {
        {"appId", "com.drosk.Gildmoor"},
        {"IronSource_id", "fixture-ironsource-key"},
        {"Facebook_appId", "fixture-facebook-id"},
        {"AppsFlyer_appId", "fixture-appsflyer-id"},
        {"AppsFlyer_devKey", "fixture-appsflyer-dev-key"},
        {"Lx_MidCore", "FALSE"},
        {"initialize_after_remote_config", "TRUE"},
        {"manual_interstitial_caching", "FALSE"},
        {"wait_for_deeplink", "TRUE"},
        {"deeplink_wait_time", "6"},
        {"CpInterstitialPossibleFirst", "FALSE"},
        {"CpRewardedPossibleFirst", "FALSE"},
        {"TovixInterstitialInterval", "0"},
        {"TovixRewardedInterval", "0"},
        {"TovixBannerInterval", "0"},
        {"BannerRefreshTime", "20"},
        {"TESTER_GUI_ON", "FALSE"},
        {"LxSDK_SHOW_IDFA_POPUP", "TRUE"},
        {"LxSDK_DISABLE_SENDING_IMPRESSION_DATA_IS", "FALSE"},
    };
}

std::string PropertyListOf(const Settings& settings)
{
    // Each value becomes a string element, so TRUE and 6 reach the reader as text and not as a
    // boolean or a number.
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : settings)
        document += "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
    return document + "</dict>\n</plist>\n";
}

std::string Fixture(std::string_view name)
{
    return Engine::Slurp(std::filesystem::path(LX_FIXTURES_DIR) / name);
}

SdkWorld::SdkWorld(const Settings& settings, const Engine::TestEngineOptions& options) : engine(options)
{
    content.Write("Android/AndroidConfiguration.plist", PropertyListOf(settings));
    Wire();
}

SdkWorld::SdkWorld(NoDocument, std::optional<std::string> document)
{
    // No document leaves the asset out, while an empty string still writes a file with nothing in
    // it.
    if (document) content.Write("Android/AndroidConfiguration.plist", *document);
    Wire();
}

std::unique_ptr<SdkWorld> SdkWorld::WithDocument(std::optional<std::string> document)
{
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SdkWorld>(new SdkWorld(NoDocument{}, std::move(document)));
}

void SdkWorld::Wire()
{
    framework = Lx::FakeSdkFramework::Install();
    Device::SocialSdk::Set(social);
    Device::Android::CountryUtility::Set(country);
    Device::Android::CurrentActivity::Set(activity);
    // The SDK gets provider types, not objects, so a test has to find the created providers
    // through Attribution and Provider.
    Lx::LxSDK::SetAttributionProviderType(FakeAttributionProvider::Type());
    Lx::LxSDK::SetMediationProviderType(FakeAdsProvider::Type());
    Lx::LxSDK::Bind(std::make_shared<Lx::PublisherSdk>());
}

Lx::LxSDK* SdkWorld::Start()
{
    Lx::LxSDK::StartLxSDK();
    return Lx::LxSDK::Instance();
}

FakeAttributionProvider* SdkWorld::Attribution() const
{
    return Engine::FindObjectOfType<FakeAttributionProvider>(true);
}

FakeAdsProvider* SdkWorld::Provider() const
{
    return Engine::FindObjectOfType<FakeAdsProvider>(true);
}

namespace {

// Counts the object itself and then its whole subtree: a match with two matching children gives 3.
int CountIn(const Engine::Transform& transform, std::string_view name)
{
    int count = transform.gameObject().name == name ? 1 : 0;
    for (int i = 0; i < transform.childCount(); ++i)
        count += CountIn(*transform.GetChild(i), name);
    return count;
}

}  // namespace

int SdkWorld::CountObjects(std::string_view name)
{
    int count = 0;
    // Starting from the roots alone counts each object once, since the recursion reaches the
    // children.
    for (Engine::GameObject* root : Engine::internal::RootsOfLoadedScenes())
        count += CountIn(root->transform(), name);
    return count;
}

}  // namespace LxTests
