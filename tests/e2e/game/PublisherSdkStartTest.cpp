#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/OutsideServers.h"
#include "app/Scenes.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/core/Core.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "game/foundation/studio/SDKManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PublisherSdk.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Lx::LxSDK;
using Strings = std::vector<std::string>;

// One step of the start, and the real time at which it was first seen.
struct Step {
    std::string name;
    double realtimeSeconds;
};

// The launch scene of the program over its outside-server stand-ins, with the publisher SDK itself bound, from a
// content root of its own: the shipped content, with the publisher SDK's local configuration replaced when
// `configuration` is given. It records the start's steps as they happen.
class SdkLaunch {
public:
    explicit SdkLaunch(std::optional<std::string> configuration = std::nullopt)
    {
        std::filesystem::copy(
            shipped, content.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (configuration) content.Write("Android/AndroidConfiguration.plist", *configuration);
        E2e::RegisterProgramTypes();
        engine.emplace();
        E2e::InstallProgramHooks();
        LxSDK::Bind(std::make_shared<Lx::PublisherSdk>());
        servers.emplace();
        Device::RemoteConfigSource source;
        source.url = servers->RemoteConfigUrl();
        Device::DesktopRemoteConfig::SetSource(source);
        stubs.Install();
        App::RegisterScenes();
        LxSDK::InitializationStartEvent().Connect(lifetime, [this] { Note("ads start"); });
        LxSDK::ReceivedConversionData().Connect(lifetime, [this](const Lx::ConversionDataMap&) { Note("conversion"); });
        Engine::AddSystem(Engine::FramePhase::LateUpdate, lifetime.Guard([this] { Watch(); }));
        Engine::SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
    }
    ~SdkLaunch() { engine.reset(); }  // the engine goes before the servers it talks to

    /// Run frames until `done` holds; return whether it did.
    bool RunUntil(const std::function<bool()>& done) { return engine->RunUntilWorkers(done); }
    /// Return the names of the steps seen, in order.
    [[nodiscard]] Strings Names() const
    {
        Strings names;
        for (const Step& step : steps)
            names.push_back(step.name);
        return names;
    }
    /// Return when a step was seen, or none.
    [[nodiscard]] std::optional<double> At(const std::string& name) const
    {
        for (const Step& step : steps)
            if (step.name == name) return step.realtimeSeconds;
        return std::nullopt;
    }

    const std::filesystem::path shipped = Engine::Resources::ContentRoot();  // before `content` takes its place
    Engine::TestContent content;
    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    GameTests::HigherLibrariesStub stubs;
    std::vector<Step> steps;

private:
    void Note(const std::string& name)
    {
        if (!At(name)) steps.push_back({name, Engine::Time::realtimeSinceStartup()});
    }
    // The steps that raise no event of their own, seen at the end of the frame they happened in.
    void Watch()
    {
        if (Engine::GameObject::Find(LxSDK::kObjectName) != nullptr) Note("facade");
        if (Drosk::Core::SDKManager::timesPlayed() > 0) Note("SDKManager start");
        const auto remote = Halvern::Core::GetService<Halvern::Firebase::IFirebaseRemoteConfigService>();
        if (remote && remote->IsRemoteConfigLoaded()) Note("remote configuration");
        if (Engine::GameObject::Find("IronSourceProvider") != nullptr) Note("mediation provider");
    }

    Engine::Lifetime lifetime;
};

// Return where `name` stands among `names`, or -1.
int IndexOf(const Strings& names, const std::string& name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

TEST(PublisherSdkStart, TheLaunchStartsTheSdkThenTheStudioLayerThenRemoteConfigurationAndTheAdsLast)
{
    SdkLaunch launch;
    ASSERT_TRUE(launch.RunUntil([] {
        return Engine::GameObject::Find("IronSourceProvider") != nullptr && Engine::Time::frameCount() > 0;
    })) << launch.engine->Log().Dump();
    const Strings names = launch.Names();
    ASSERT_EQ(names.size(), 6u) << testing::PrintToString(names);
    EXPECT_EQ(names.front(), "facade");
    EXPECT_LT(IndexOf(names, "facade"), IndexOf(names, "SDKManager start"));
    // The ads start waits for the remote configuration (shipped "initialize_after_remote_config"), the first
    // launch's six seconds and the conversion answer (shipped "wait_for_deeplink"), whatever their order.
    EXPECT_LT(IndexOf(names, "SDKManager start"), IndexOf(names, "remote configuration"));
    EXPECT_LT(IndexOf(names, "remote configuration"), IndexOf(names, "ads start"));
    EXPECT_LT(IndexOf(names, "conversion"), IndexOf(names, "ads start"));
    EXPECT_EQ(names[names.size() - 2], "ads start");
    EXPECT_EQ(names.back(), "mediation provider");
    EXPECT_GE(*launch.At("ads start") - *launch.At("facade"), 6.0);
    EXPECT_TRUE(LxSDK::initializationComplete());
    // The framework's start reached the facade, which fetched the remote configuration.
    EXPECT_TRUE(launch.engine->Log().Contains(LogType::Log, "LxSDK :: OnCoreInitialization"));
    EXPECT_TRUE(launch.engine->Log().Contains(LogType::Log, "LxSDK :: FetchRemoteConfig"));
    EXPECT_EQ(Engine::GameObject::Find(LxSDK::kObjectName)->scene().name(), "DontDestroyOnLoad");
}

TEST(PublisherSdkStart, AConfigurationWithoutItsKeysNamesThemOnceAndTheGameGoesOnWithoutAds)
{
    SdkLaunch launch(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>appId</key>\n\t<string>com.drosk.Gildmoor</string>\n"
        "\t<key>IronSource_id</key>\n\t<string>secret-mediation-key</string>\n"
        "\t<key>AppsFlyer_appId</key>\n\t<string>secret-attribution-id</string>\n"
        "\t<key>initialize_after_remote_config</key>\n\t<string>TRUE</string>\n"
        "\t<key>wait_for_deeplink</key>\n\t<string>TRUE</string>\n"
        "</dict>\n</plist>\n");
    bool gameLoaded = false;
    Engine::SceneManager::sceneLoaded.Connect([&gameLoaded](Engine::Scene scene, Engine::LoadSceneMode) {
        gameLoaded = gameLoaded || scene.name() == App::SceneNames::kGame;
    });
    ASSERT_TRUE(launch.RunUntil([&] { return gameLoaded; })) << launch.engine->Log().Dump();
    ASSERT_TRUE(launch.RunUntil([&] { return launch.At("remote configuration").has_value(); }));
    ASSERT_FALSE(
        launch.engine->RunUntil([] { return Engine::GameObject::Find("AppsFlyerProvider") != nullptr; }, 12.0));
    const std::string missingLine =
        "LxSDK :: The local configuration lacks Facebook_appId, AppsFlyer_devKey; what needs them stays off.";
    int said = 0;
    for (const std::string& line : launch.engine->Log().Messages(LogType::Error))
        said += line == missingLine ? 1 : 0;
    EXPECT_EQ(said, 1);
    const std::string log = launch.engine->Log().Dump();
    for (const char* secret : {"secret-mediation-key", "secret-attribution-id"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_FALSE(LxSDK::initializationComplete());
    EXPECT_EQ(Engine::GameObject::Find("IronSourceProvider"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("BannerMechanism"), nullptr);
}

}  // namespace
