/*
 * Checks when a remote config client may still report an outcome, using the fake client with
 * delays counted in frames. Each table row makes one call, runs a frame, optionally stops or
 * destroys the client, then runs four more frames and compares the recorded events. The signal
 * handlers turn what they see into text, including whether the client's flags were already set. A
 * separate test shows that a stop affects earlier fetches but not later ones.
 */
#include "device/RemoteConfigClient.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeRemoteConfig.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::FakeRemoteConfig;

// FailingFetch differs from Fetch in that no answer is prepared for the client.
enum class Call { Start, Fetch, FailingFetch };
// Stop calls Deinitialize and keeps the object; Gone destroys it.
enum class Ending { None, Stop, Gone };

struct OutcomeCase {
    const char* name;
    Call call;
    Ending ending;  // what happens one frame after the call, before its outcome is due
    std::vector<std::string> events;
};

// The shared rules, through the simplest client: outcomes arrive with their flags set, and neither a stopped nor a
// destroyed client hears of an outcome still on its way.
class RemoteConfigClientTest : public testing::TestWithParam<OutcomeCase> {
protected:
    RemoteConfigClientTest()
    {
        // With delays of two, nothing is due after the first frame, yet the outcome falls well
        // within the five frames a test runs.
        client->initializeDelayFrames = 2;
        client->fetchDelayFrames = 2;
        client->FirebaseRemoteConfigInitializedSuccessful().Connect(
            [this] { events.push_back(client->IsRemoteConfigInitialized() ? "started" : "started, flag unset"); });
        client->RemoteConfigLoadingSucceeded().Connect([this](const FakeRemoteConfig::Parameters& answer) {
            events.push_back(client->RemoteConfig() == answer && client->IsRemoteConfigLoaded()
                                 ? "loaded " + answer.at("key")
                                 : "loaded, not kept");
        });
        client->RemoteConfigLoadingFailed().Connect([this] { events.push_back("failed"); });
    }

    Engine::TestEngine engine;
    // Held by pointer so that a row can destroy the client in mid-test. The handlers use this
    // pointer and must not run after that.
    std::unique_ptr<FakeRemoteConfig> client = std::make_unique<FakeRemoteConfig>();
    std::vector<std::string> events;
};

TEST_P(RemoteConfigClientTest, OutcomeReachesOnlyAClientStillRunning)
{
    const OutcomeCase& row = GetParam();
    if (row.call == Call::Start) {
        client->Initialize();
        // True as soon as the call returns, unlike the flag read in the handler, which goes with
        // the delayed event.
        EXPECT_TRUE(client->IsInitialized());
    } else {
        if (row.call == Call::Fetch) client->fetchAnswer = FakeRemoteConfig::Parameters{{"key", "value"}};
        client->FetchRemoteConfig();
    }
    engine.Step();
    EXPECT_TRUE(events.empty());  // not due yet
    if (row.ending == Ending::Stop) client->Deinitialize();
    if (row.ending == Ending::Gone) client.reset();
    engine.StepFrames(4);
    EXPECT_EQ(events, row.events);
}

// Rows that stop or destroy the client expect an empty list: a dropped outcome is not reported as
// "failed" either. The fetch rows never call Initialize, so fetching does not depend on a start.
INSTANTIATE_TEST_SUITE_P(Table, RemoteConfigClientTest,
                         testing::Values(OutcomeCase{"Start", Call::Start, Ending::None, {"started"}},
                                         OutcomeCase{"StartThenStop", Call::Start, Ending::Stop, {}},
                                         OutcomeCase{"StartThenGone", Call::Start, Ending::Gone, {}},
                                         OutcomeCase{"Fetch", Call::Fetch, Ending::None, {"loaded value"}},
                                         OutcomeCase{"FailingFetch", Call::FailingFetch, Ending::None, {"failed"}},
                                         OutcomeCase{"FetchThenStop", Call::Fetch, Ending::Stop, {}},
                                         OutcomeCase{"FetchThenGone", Call::Fetch, Ending::Gone, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigClientStopTest, AStopDropsOnlyEarlierOutcomes)
{
    Engine::TestEngine engine;
    FakeRemoteConfig client;
    std::vector<std::string> events;
    client.RemoteConfigLoadingSucceeded().Connect(
        [&](const FakeRemoteConfig::Parameters& answer) { events.push_back(answer.at("key")); });
    client.fetchAnswer = FakeRemoteConfig::Parameters{{"key", "before the stop"}};
    client.FetchRemoteConfig();
    // Stops between the two fetches with no frame run, so the first outcome is still pending. The
    // second must arrive although the client was not started again, and IsInitialized stays false.
    client.Deinitialize();
    client.fetchAnswer = FakeRemoteConfig::Parameters{{"key", "after the stop"}};
    client.FetchRemoteConfig();
    engine.StepFrames(3);
    EXPECT_EQ(events, std::vector<std::string>{"after the stop"});
    EXPECT_FALSE(client.IsInitialized());
    EXPECT_TRUE(client.IsRemoteConfigLoaded());
}

}  // namespace
