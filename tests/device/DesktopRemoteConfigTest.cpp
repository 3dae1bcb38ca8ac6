/*
 * Runs the desktop remote config client inside a test engine and watches its outcomes. The answer
 * text is written to remote_config.json in the persistent data folder, a fetch turns it into a
 * parameter map or a failure, and the fixture's constructor connects both signals to loaded and
 * failed. Starting reports on a later frame, while fetching needs worker threads to finish. The
 * closing test goes through the Firebase wrapper instead and needs the types registered before it
 * asks for a client.
 */
#include "device/DesktopRemoteConfig.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "device/DeviceTypes.h"
#include "engine/Application.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::DesktopRemoteConfig;
using Parameters = DesktopRemoteConfig::Parameters;

/// A started client and the outcome of its fetches.
class DesktopRemoteConfigTest : public testing::Test {
protected:
    DesktopRemoteConfigTest()
    {
        client.RemoteConfigLoadingSucceeded().Connect([this](const Parameters& answer) { loaded = answer; });
        client.RemoteConfigLoadingFailed().Connect([this] { failed = true; });
    }

    void WriteAnswer(const std::string& text) const
    {
        Engine::Put(std::filesystem::path(Engine::Application::persistentDataPath()) / "remote_config.json", text);
    }
    // True means that one of the two outcomes arrived, not which one, so callers still check
    // loaded or failed. Neither member is reset here: a second call in the same test would be
    // satisfied at once by the first outcome.
    bool Fetch()
    {
        client.FetchRemoteConfig();
        // A worker thread reads the file: frames alone do not wait for it.
        return engine.RunUntilWorkers([&] { return loaded.has_value() || failed; });
    }

    // Declared before the client, so it is built first and destroyed after it.
    Engine::TestEngine engine;
    DesktopRemoteConfig client;
    std::optional<Parameters> loaded;
    bool failed = false;
};

TEST_F(DesktopRemoteConfigTest, StartReportsInTheNextFrameWithTheFlagAlreadySet)
{
    // Starts false, so the check at the end proves both that the event came and that the flag was
    // set by then.
    bool flagAtEvent = false;
    client.FirebaseRemoteConfigInitializedSuccessful().Connect(
        [this, &flagAtEvent] { flagAtEvent = client.IsRemoteConfigInitialized(); });
    client.Initialize();
    EXPECT_FALSE(client.IsRemoteConfigInitialized());  // never inside the call
    engine.Step();
    EXPECT_TRUE(flagAtEvent);
}

TEST_F(DesktopRemoteConfigTest, FetchReadsTheFileInTheDataFolder)
{
    // Three kinds of value become strings: the text value loses its quotes and escapes, 5 becomes
    // "5", and the nested object stays as its JSON text.
    WriteAnswer(R"({"CORE_CONFIG_DIFF":"{\"a\":\"2\"}","count":5,"tree":{"x":1}})");
    client.Initialize();
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, (Parameters{{"CORE_CONFIG_DIFF", R"({"a":"2"})"}, {"count", "5"}, {"tree", R"({"x":1})"}}));
    EXPECT_TRUE(client.IsRemoteConfigLoaded());
    EXPECT_EQ(client.RemoteConfig(), *loaded);
}

struct FailureCase {
    const char* name;
    std::optional<std::string> file;  // the answer file, or none
    // A default source reads the answer file from the data folder.
    Device::RemoteConfigSource source;
};

class DesktopRemoteConfigFailure : public DesktopRemoteConfigTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DesktopRemoteConfigFailure, EndsWithTheFailureEvent)
{
    if (GetParam().file) WriteAnswer(*GetParam().file);
    // The source is static and has to be set before the fetch. There is no Initialize here: a
    // fetch reports its outcome without a start.
    DesktopRemoteConfig::SetSource(GetParam().source);
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(failed);
    EXPECT_FALSE(loaded.has_value());
    EXPECT_FALSE(client.IsRemoteConfigLoaded());
}

Device::RemoteConfigSource FromUrl(const char* url)
{
    Device::RemoteConfigSource source;
    source.url = url;
    source.timeoutSeconds = 2.0;
    return source;
}

Device::RemoteConfigSource FromFile(const char* name)
{
    Device::RemoteConfigSource source;
    source.fileName = name;
    return source;
}

// "[1,2]" is valid JSON but has no keys, and {"a": breaks off before its value. The lambda makes
// each row's name the test suffix, so names must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopRemoteConfigFailure,
    testing::Values(FailureCase{"Offline", std::nullopt, {}}, FailureCase{"NotAnObject", "[1,2]", {}},
                    FailureCase{"Malformed", R"({"a":)", {}},
                    FailureCase{"FileNameWithAFolder", R"({"a":"1"})", FromFile("../remote_config.json")},
                    FailureCase{"ServerUnreachable", std::nullopt, FromUrl("http://127.0.0.1:9/remote")},
                    FailureCase{"SchemeRefused", std::nullopt, FromUrl("file:///etc/passwd")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopRemoteConfigTest, StopDropsTheOutcomeOnItsWay)
{
    // The answer is a good one, so without the stop this fetch would load it. A stop is silent: it
    // must not surface as a failure either.
    WriteAnswer(R"({"a":"1"})");
    client.Initialize();
    client.FetchRemoteConfig();
    client.Deinitialize();
    engine.StepFrames(30);
    EXPECT_FALSE(loaded.has_value());
    EXPECT_FALSE(failed);
}

TEST(DeviceTypes, WrapperFindsTheRegisteredStandIn)
{
    Halvern::RegisterCoreTypes();
    Device::RegisterDeviceTypes();
    Engine::TestEngine engine;
    // Clears the client the wrapper holds, so the next request has to create one from the
    // registered types and log it.
    Halvern::Firebase::FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(nullptr);
    const auto client = Halvern::Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
    EXPECT_NE(std::dynamic_pointer_cast<DesktopRemoteConfig>(client), nullptr);
    EXPECT_EQ(Halvern::Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig(), client);  // kept
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Log, "Created: Device.DesktopRemoteConfig"));
}

}  // namespace
