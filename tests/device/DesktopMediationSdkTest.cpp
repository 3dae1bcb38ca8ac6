/*
 * Checks a simulated ad network whose ads, banner and callbacks run on the engine's frames. The
 * main fixture holds an engine, the SDK and a recorder that turns callbacks into a list of names;
 * a test makes a call, steps time and compares the names that came. Loads and shows are answered
 * in a later frame, so a step has to come before the check, while clicks on an ad's buttons act at
 * once. Many tests first wait for the start and the first video. A second fixture draws offscreen
 * to check that the ad is really visible.
 */
#include "device/DesktopMediationSdk.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeMediationSdk.h"
#include "device/MediationSdk.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Color32.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::DesktopMediationSdk;
using Device::IMediationSdk;

// Every callback of the network, by name, in the order they came.
struct Callbacks {
    // The handlers capture this, so a recorder must not be copied or moved after construction:
    // they would go on writing to the first object.
    explicit Callbacks(IMediationSdk& sdk)
    {
        Note(sdk.SdkInitializationCompleted, "started");
        sdk.SegmentReceived.Connect([this](const std::string& name) { names.push_back("segment " + name); });
        // The list of names gets just a word, to check the order, while the full data is kept
        // apart for tests that look at revenue and placement.
        sdk.ImpressionDataReady.Connect([this](const IMediationSdk::Impression& impression) {
            impressions.push_back(impression);
            names.push_back("impression");
        });
        Note(sdk.InterstitialReady, "interstitial ready");
        NoteError(sdk.InterstitialLoadFailed, "interstitial load failed");
        Note(sdk.InterstitialOpened, "interstitial opened");
        Note(sdk.InterstitialShowSucceeded, "interstitial shown");
        Note(sdk.InterstitialClicked, "interstitial clicked");
        NoteError(sdk.InterstitialShowFailed, "interstitial show failed");
        Note(sdk.InterstitialClosed, "interstitial closed");
        Note(sdk.RewardedVideoOpened, "video opened");
        Note(sdk.RewardedVideoStarted, "video started");
        Note(sdk.RewardedVideoEnded, "video ended");
        // The placement name goes into the text, so a test sees that the name given to the show
        // call comes back with the reward.
        sdk.RewardedVideoRewarded.Connect([this](const IMediationSdk::Placement& placement) {
            names.push_back("video rewarded " + placement.placementName);
        });
        Note(sdk.RewardedVideoClosed, "video closed");
        NoteError(sdk.RewardedVideoShowFailed, "video show failed");
        sdk.RewardedVideoAvailabilityChanged.Connect(
            [this](bool available) { names.push_back(available ? "video available" : "video unavailable"); });
        Note(sdk.BannerLoaded, "banner loaded");
        NoteError(sdk.BannerLoadFailed, "banner load failed");
    }

    // Return the names noted since the last call.
    std::vector<std::string> Take() { return std::exchange(names, {}); }

    std::vector<std::string> names;
    // Taking the names clears neither this list nor the error codes; both grow for the life of the
    // recorder.
    std::vector<IMediationSdk::Impression> impressions;
    std::vector<int> errorCodes;

private:
    void Note(Engine::Event<>& event, std::string name)
    {
        // The name is captured by value because the parameter is gone by the time the event fires.
        event.Connect([this, name] { names.push_back(name); });
    }
    void NoteError(Engine::Event<const IMediationSdk::Error&>& event, std::string name)
    {
        event.Connect([this, name](const IMediationSdk::Error& error) {
            names.push_back(name);
            errorCodes.push_back(error.code);
        });
    }
};

class DesktopMediationSdkTest : public testing::Test {
protected:
    // Step frames of a 60th of a second for about `seconds` of real time.
    void Advance(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    // Start the network and let the start and the first rewarded video come.
    void StartAndWaitForTheVideo()
    {
        sdk->init("app-key-42");
        // One second for the start and two for the video, with a tenth to spare: 186 frames.
        Advance(3.1);
        ASSERT_TRUE(sdk->isRewardedVideoAvailable());
        // Drops "started" and "video available", so a test's first comparison holds only what it
        // caused itself.
        callbacks.Take();
    }

    // Return the simulated ad's button `name` (the close button, or the interstitial's creative).
    Engine::Button* AdButton(const std::string& name) const
    {
        // Null comes back both when no ad is up and when the ad has no such button, so a test must
        // have an ad open before it clicks the result.
        Engine::GameObject* ad = sdk->AdObject();
        if (ad == nullptr) return nullptr;
        for (Engine::Button* button : ad->GetComponentsInChildren<Engine::Button>(true)) {
            if (button->gameObject().name == name) return button;
        }
        return nullptr;
    }

    std::string CloseLabel() const
    {
        Engine::Button* close = AdButton("CloseButton");
        // An empty label means that there is no close button, and so matches neither of the two
        // labels the tests compare with.
        return close == nullptr ? "" : close->gameObject().GetComponentInChildren<Engine::Text>(true)->text;
    }

    Engine::TestEngine engine;
    std::shared_ptr<DesktopMediationSdk> sdk = std::make_shared<DesktopMediationSdk>();
    // Connected to the SDK built above, so it has to be declared after it. A test that puts
    // another SDK in that pointer needs its own recorder, because this one does not follow the
    // change.
    Callbacks callbacks{*sdk};
};

TEST_F(DesktopMediationSdkTest, StartsASecondAfterInitAndHasAVideoTwoSecondsLater)
{
    sdk->init("app-key-42");
    sdk->init("app-key-42");  // a second start does nothing
    // The checks sit a tenth of a second on either side of each due time: 0.9 and 1.1 s around the
    // start, then 2.9 and 3.1 s around the first video.
    Advance(0.9);
    EXPECT_FALSE(sdk->IsStarted());
    Advance(0.2);
    EXPECT_TRUE(sdk->IsStarted());
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"started"});
    Advance(1.8);
    EXPECT_FALSE(sdk->isRewardedVideoAvailable());
    Advance(0.2);
    EXPECT_TRUE(sdk->isRewardedVideoAvailable());
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"video available"});
}

TEST_F(DesktopMediationSdkTest, CallsBeforeTheStartFailInALaterFrame)
{
    sdk->loadInterstitial();
    sdk->showRewardedVideo("Collect");
    sdk->loadBanner(IMediationSdk::BannerSize::Smart, IMediationSdk::BannerPosition::Bottom);
    EXPECT_TRUE(callbacks.Take().empty());  // never inside the call that asked
    engine.Step();
    // The failures come in the order of the calls, all within one frame.
    EXPECT_EQ(callbacks.Take(),
              (std::vector<std::string>{"interstitial load failed", "video show failed", "banner load failed"}));
}

TEST_F(DesktopMediationSdkTest, AnInterstitialLoadFillsAfterTwoSecondsAndShowsOnce)
{
    StartAndWaitForTheVideo();
    sdk->loadInterstitial();
    sdk->loadInterstitial();  // one load at a time
    Advance(1.9);
    EXPECT_FALSE(sdk->isInterstitialReady());
    Advance(0.2);
    EXPECT_TRUE(sdk->isInterstitialReady());
    // Two load calls give a single ready callback, so the second was ignored and not queued.
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"interstitial ready"});

    sdk->showInterstitial("LevelEnd");
    // The loaded ad is used up by the call itself, although it opens only in the next frame.
    EXPECT_FALSE(sdk->isInterstitialReady());
    EXPECT_FALSE(sdk->IsAdShowing());
    engine.Step();
    ASSERT_TRUE(sdk->IsAdShowing());
    EXPECT_EQ(callbacks.Take(), (std::vector<std::string>{"interstitial opened", "interstitial shown", "impression"}));
    ASSERT_NE(AdButton("Creative"), nullptr);
    // A click on the creative leaves the ad open, so the close button is still there for the next
    // line. No step is needed before the check, since closing happens inside the click.
    AdButton("Creative")->Click();
    AdButton("CloseButton")->Click();  // closable at any time, during the countdown too
    EXPECT_FALSE(sdk->IsAdShowing());
    EXPECT_EQ(callbacks.Take(), (std::vector<std::string>{"interstitial clicked", "interstitial closed"}));

    sdk->showInterstitial("LevelEnd");  // the shown one is gone
    engine.Step();
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"interstitial show failed"});
}

TEST_F(DesktopMediationSdkTest, WithoutFillTheLoadFailsAfterTwoSeconds)
{
    // A fill of 0 percent makes the failure certain. The fixture's recorder stays with the
    // replaced SDK, hence the new one below.
    sdk = std::make_shared<DesktopMediationSdk>(DesktopMediationSdk::Settings{.interstitialFillPercent = 0});
    Callbacks noFill{*sdk};
    sdk->init("key");
    Advance(1.1);
    // Asked at 1.1 s, the load is due at about 3.1 s, just after the first video at about 3 s.
    // That is why "video available" stands before the failure in the list.
    sdk->loadInterstitial();
    Advance(2.1);
    EXPECT_FALSE(sdk->isInterstitialReady());
    EXPECT_EQ(noFill.Take(), (std::vector<std::string>{"started", "video available", "interstitial load failed"}));
    EXPECT_EQ(noFill.errorCodes, std::vector<int>{509});
}

// One way to watch a rewarded video: how long it stays open, and what must then be seen on the
// close button and in the callbacks.
struct WatchCase {
    const char* name;
    double watchSeconds;  // real seconds between the open and the close
    bool rewarded;
    const char* closeLabel;
};

class DesktopMediationSdkWatchTest : public DesktopMediationSdkTest, public testing::WithParamInterface<WatchCase> {};

TEST_P(DesktopMediationSdkWatchTest, TheRewardComesAtTheCountdownsEnd)
{
    StartAndWaitForTheVideo();
    sdk->showRewardedVideo("CollectX3");
    EXPECT_FALSE(sdk->isRewardedVideoAvailable());
    // The ad opens in this frame, so the watch time of the case counts from here.
    engine.Step();
    ASSERT_NE(sdk->AdObject(), nullptr);  // the ad is scene objects, headless too
    EXPECT_EQ(callbacks.Take(),
              (std::vector<std::string>{"video opened", "video started", "impression", "video unavailable"}));
    // The label starts as the skip text and changes once the countdown is over, which makes it a
    // way to see the countdown's state without closing the ad.
    EXPECT_EQ(CloseLabel(), DesktopMediationSdk::kSkipLabel);

    Advance(GetParam().watchSeconds);
    EXPECT_EQ(CloseLabel(), GetParam().closeLabel);
    AdButton("CloseButton")->Click();
    std::vector<std::string> expected;
    // The end and the reward come before the close. An ad closed early reports the close alone,
    // without an end or a reward.
    if (GetParam().rewarded) expected = {"video ended", "video rewarded CollectX3"};
    expected.emplace_back("video closed");
    EXPECT_EQ(callbacks.Take(), expected);
    EXPECT_EQ(sdk->AdObject(), nullptr);

    Advance(1.9);
    EXPECT_FALSE(sdk->isRewardedVideoAvailable());
    Advance(0.2);  // available again two seconds after the close
    EXPECT_TRUE(sdk->isRewardedVideoAvailable());
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"video available"});
}

// The two times lie on either side of the five-second countdown: 4.9 s gives no reward, 5.1 s
// gives it.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopMediationSdkWatchTest,
                         testing::Values(WatchCase{"ClosedEarly", 4.9, false, DesktopMediationSdk::kSkipLabel},
                                         WatchCase{"WatchedToTheEnd", 5.1, true, DesktopMediationSdk::kCloseLabel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopMediationSdkTest, TheCountdownStandsStillWhileTheApplicationIsPaused)
{
    StartAndWaitForTheVideo();
    sdk->showRewardedVideo("CollectX3");
    engine.Step();
    Advance(3.0);
    sdk->onApplicationPause(true);
    // The pause is twice as long as the countdown, so a countdown that ran on would have ended
    // here.
    Advance(10.0);
    sdk->onApplicationPause(false);
    // Before the pause 3.0 s were counted, and 1.9 s more make 4.9 s, just short of five. The 0.2
    // s further down bring it to 5.1 s.
    Advance(1.9);
    // Drops the callbacks of the opening. The label checked next shows that the countdown has not
    // ended, so no reward is lost by this.
    callbacks.Take();
    EXPECT_EQ(CloseLabel(), DesktopMediationSdk::kSkipLabel);
    Advance(0.2);
    EXPECT_EQ(callbacks.Take(), (std::vector<std::string>{"video ended", "video rewarded CollectX3"}));
}

TEST_F(DesktopMediationSdkTest, EveryOpenedAdReportsASmallSimNetworkImpression)
{
    StartAndWaitForTheVideo();
    // An interstitial has to be loaded on request, while the rewarded video is already there from
    // the start.
    sdk->loadInterstitial();
    Advance(2.1);
    sdk->showInterstitial("LevelEnd");
    engine.Step();
    // The first ad must be closed before the next show, because a show fails while another ad is
    // up.
    AdButton("CloseButton")->Click();
    sdk->showRewardedVideo("CollectX3");
    engine.Step();
    ASSERT_EQ(callbacks.impressions.size(), 2u);
    const char* units[] = {"interstitial", "rewarded_video"};
    const char* placements[] = {"LevelEnd", "CollectX3"};
    // Impressions are kept in the order the ads opened, so index 0 is the interstitial and index 1
    // the video. The revenue is only checked against its range, but the copy in the data map must
    // equal it exactly.
    for (std::size_t i = 0; i < 2; ++i) {
        const IMediationSdk::Impression& impression = callbacks.impressions[i];
        ASSERT_TRUE(impression.revenue.has_value());
        EXPECT_GE(*impression.revenue, DesktopMediationSdk::kMinRevenue);
        EXPECT_LE(*impression.revenue, DesktopMediationSdk::kMaxRevenue);
        EXPECT_EQ(impression.adNetwork, "SimNetwork");
        EXPECT_EQ(impression.adUnit, units[i]);
        EXPECT_EQ(impression.allData.at("placement"), placements[i]);
        EXPECT_EQ(impression.allData.at("revenue"), *impression.revenue);
    }
}

TEST_F(DesktopMediationSdkTest, ACappedPlacementShowsNothing)
{
    sdk = std::make_shared<DesktopMediationSdk>(DesktopMediationSdk::Settings{.cappedPlacements = {"Capped"}});
    Callbacks capped{*sdk};
    sdk->init("key");
    Advance(3.1);
    // One list in the settings caps a placement for videos and interstitials alike.
    EXPECT_TRUE(sdk->isRewardedVideoPlacementCapped("Capped"));
    EXPECT_TRUE(sdk->isInterstitialPlacementCapped("Capped"));
    EXPECT_FALSE(sdk->isRewardedVideoPlacementCapped("Other"));
    capped.Take();
    sdk->showRewardedVideo("Capped");
    engine.Step();
    EXPECT_FALSE(sdk->IsAdShowing());
    // A refused show does not use up the video, unlike one that opens.
    EXPECT_TRUE(sdk->isRewardedVideoAvailable());
    EXPECT_EQ(capped.Take(), std::vector<std::string>{"video show failed"});
    EXPECT_EQ(capped.errorCodes, std::vector<int>{524});
}

TEST_F(DesktopMediationSdkTest, ASecondShowWhileAnAdIsUpFails)
{
    StartAndWaitForTheVideo();
    // Both calls are made before the first ad has opened, and the second is refused all the same.
    // Its failure is reported after the callbacks of the first ad.
    sdk->showRewardedVideo("A");
    sdk->showRewardedVideo("B");
    engine.Step();
    EXPECT_EQ(callbacks.Take(), (std::vector<std::string>{"video opened", "video started", "impression",
                                                          "video unavailable", "video show failed"}));
    // The reason for a failure can be told by its code: 520 here, 524 for a capped placement and
    // 509 for a load without fill.
    EXPECT_EQ(callbacks.errorCodes, std::vector<int>{520});
}

TEST_F(DesktopMediationSdkTest, TheBannerLoadsAfterASecondAsABottomStripThatHidesAndGoes)
{
    StartAndWaitForTheVideo();
    sdk->loadBanner(IMediationSdk::BannerSize::Smart, IMediationSdk::BannerPosition::Bottom);
    Advance(0.9);
    EXPECT_EQ(sdk->BannerObject(), nullptr);
    Advance(0.2);
    ASSERT_NE(sdk->BannerObject(), nullptr);
    EXPECT_TRUE(sdk->BannerObject()->activeSelf());
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"banner loaded"});
    // Hiding keeps the object and only makes it inactive, so it can be shown again without a load.
    // Destroying it, further down, removes the object and makes a new load necessary.
    sdk->hideBanner();
    EXPECT_FALSE(sdk->BannerObject()->activeSelf());
    sdk->displayBanner();
    EXPECT_TRUE(sdk->BannerObject()->activeSelf());

    sdk->destroyBanner();
    EXPECT_EQ(sdk->BannerObject(), nullptr);
    sdk->loadBanner(IMediationSdk::BannerSize::Smart, IMediationSdk::BannerPosition::Bottom);
    sdk->destroyBanner();  // a load under way is dropped with the banner
    // Two seconds outlast the one-second load, so a load that had survived would have made a
    // banner and a callback by now.
    Advance(2.0);
    EXPECT_EQ(sdk->BannerObject(), nullptr);
    EXPECT_TRUE(callbacks.Take().empty());
}

TEST_F(DesktopMediationSdkTest, TheIntegrationReportNamesTheVersionNotTheKey)
{
    sdk->init("secret-app-key");
    // The segment carries the key's text as a value, so the search below also catches a log line
    // that prints segment data.
    sdk->setSegment(IMediationSdk::Segment{{{"level", "secret-app-key"}}});
    sdk->validateIntegration();
    engine.Step();
    // Of the key, the report tells only whether one is set. No "started" is expected among the
    // callbacks, since a single frame is far less than the second a start takes.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              (std::vector<std::string>{"MediationSdk :: validateIntegration :: plugin 7.2.6-r",
                                        "MediationSdk :: validateIntegration :: adapter SimNetwork - VERIFIED",
                                        "MediationSdk :: validateIntegration :: application key - SET"}));
    EXPECT_EQ(engine.Log().Dump().find("secret-app-key"), std::string::npos);
    EXPECT_EQ(callbacks.Take(), std::vector<std::string>{"segment SimSegment"});
    EXPECT_EQ(sdk->pluginVersion(), "7.2.6-r");
}

class DesktopMediationSdkDrawn : public testing::Test {
protected:
    static constexpr int kWidth = 270, kHeight = 480;

    // GoogleTest calls this after the members are built and the teardown before they are
    // destroyed, so the engine exists for the whole time that drawing is on. If drawing can't be
    // enabled, the assertion keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(Engine::FrameRenderer::EnableOffscreen(kWidth, kHeight)); }
    void TearDown() override { Engine::FrameRenderer::Disable(); }

    // Return the pixel inside the ad's picture, below the countdown's line.
    static std::optional<Engine::Color32> Shown() { return Engine::FrameRenderer::ReadPixel(kWidth / 2, kHeight / 3); }

    Engine::TestEngine engine;
    DesktopMediationSdk sdk;
};

TEST_F(DesktopMediationSdkDrawn, TheAdCoversTheScreenInTheWindowsPicture)
{
    sdk.init("key");
    // At 60 frames a second, 190 frames are about 3.2 s, past the three seconds the first video
    // needs.
    engine.StepFrames(190);
    const Engine::Color32 creative = Engine::Color32::FromColor(DesktopMediationSdk::kCreativeColor);
    ASSERT_TRUE(Shown().has_value());
    // Read before the show to prove that the background differs from the ad's color; otherwise the
    // comparison at the end would pass with no ad drawn. One differing channel is enough for that.
    EXPECT_NE(Shown()->b, creative.b);
    sdk.showRewardedVideo("CollectX3");
    // The ad opens one frame after the call, so a second frame is stepped before the pixel is
    // read.
    engine.StepFrames(2);
    const std::optional<Engine::Color32> pixel = Shown();
    ASSERT_TRUE(pixel.has_value());
    EXPECT_EQ(pixel->r, creative.r);
    EXPECT_EQ(pixel->g, creative.g);
    EXPECT_EQ(pixel->b, creative.b);
}

TEST(MediationSdk, GivesTheDesktopStandInUntilATestSetsOneAndForgetsItWhenTheEngineEnds)
{
    // Made outside the block so that it outlives the engine, and its use count can be read
    // afterwards.
    auto fake = std::make_shared<Device::FakeMediationSdk>();
    {
        Engine::TestEngine engine;
        const auto desktop = Device::MediationSdk::Get();
        EXPECT_NE(std::dynamic_pointer_cast<DesktopMediationSdk>(desktop), nullptr);
        EXPECT_EQ(Device::MediationSdk::Get(), desktop);
        Device::MediationSdk::Set(fake);
        EXPECT_EQ(Device::MediationSdk::Get(), fake);
    }
    Engine::TestEngine next;
    EXPECT_NE(Device::MediationSdk::Get(), fake);
    // Only this test still owns the fake, so the accessor dropped its reference when the engine
    // ended.
    EXPECT_EQ(fake.use_count(), 1);
}

}  // namespace
