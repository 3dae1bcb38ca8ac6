#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "device/FakeSocialSdk.h"
#include "device/android/FakeCountryUtility.h"
#include "device/android/FakeCurrentActivity.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/monetization/publisher_sdk/FakeProviders.h"
#include "tests/support/FakeSdkFramework.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace LxTests {

/// Settings of a local configuration, key to text.
using Settings = std::map<std::string, std::string>;

/// The local configuration as the build ships it (the keys replaced by fixture values).
[[nodiscard]] Settings ShippedSettings();
/// Return a property list whose dictionary holds `settings` as strings.
[[nodiscard]] std::string PropertyListOf(const Settings& settings);
/// Return the text of a fixture file of this folder ("BooleanTyped.plist", ...).
[[nodiscard]] std::string Fixture(std::string_view name);

/// The publisher SDK over doubles, for one test: a content root holding the local configuration, a fresh engine,
/// the framework's services as doubles, the social SDK, the country utility and the current activity as fakes, and fake
/// attribution and mediation providers. The real SDK is bound to the facade; nothing starts until the test calls
/// `Start` (or an operation that needs the instance).
class SdkWorld {
public:
    /// Use `settings` as the local configuration.
    explicit SdkWorld(const Settings& settings = ShippedSettings(), const Engine::TestEngineOptions& options = {});
    /// Use `document` as the local configuration's text; none: no asset at all.
    static std::unique_ptr<SdkWorld> WithDocument(std::optional<std::string> document);

    /// Start the SDK and return the instance.
    Lx::LxSDK* Start();
    /// Return the attribution provider the SDK created, or null.
    [[nodiscard]] FakeAttributionProvider* Attribution() const;
    /// Return the mediation provider the SDK created, or null.
    [[nodiscard]] FakeAdsProvider* Provider() const;
    /// Return how many objects of this name the loaded scenes hold, active or not.
    [[nodiscard]] static int CountObjects(std::string_view name);
    /// Grant every consent type without an event.
    void GrantAll() { framework->consent->PresetAll(Halvern::Privacy::ConsentStatus::Granted); }

    Engine::TestContent content;
    Engine::TestEngine engine;
    std::shared_ptr<Lx::FakeSdkFramework> framework;
    std::shared_ptr<Device::FakeSocialSdk> social = std::make_shared<Device::FakeSocialSdk>();
    std::shared_ptr<Device::Android::FakeCountryUtility> country =
        std::make_shared<Device::Android::FakeCountryUtility>();
    std::shared_ptr<Device::Android::FakeCurrentActivity> activity =
        std::make_shared<Device::Android::FakeCurrentActivity>();

private:
    struct NoDocument {};
    SdkWorld(NoDocument, std::optional<std::string> document);
    void Wire();
};

}  // namespace LxTests
