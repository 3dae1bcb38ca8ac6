/*
 * Drives the tester overlay as a person would: a mouse drag through the screen corners opens a
 * panel of test buttons, and the same drag closes it. The fixture prepares the SDK world, Create
 * starts it and fires the remote load that brings the overlay up, and Drag feeds input one engine
 * step at a time. The cases then read the overlay's tracked corners, the labels drawn, the console
 * and the calls recorded by the fakes. The order matters throughout, because settings and the
 * corner sequence are read once at start.
 */
#include "monetization/publisher_sdk/TesterGUI.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/FakeMediationSdk.h"
#include "device/MediationSdk.h"
#include "device/android/FakeTestCrash.h"
#include "device/android/TestCrash.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/world/Screen.h"
#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"

namespace {

using Engine::ImmediateGui;
using Engine::InputInjector;
using Engine::LogType;
using Engine::Vector2;
using Lx::LxSDK;
using Lx::TesterGUI;
using LxTests::SdkWorld;
using Strings = std::vector<std::string>;

// Points of the default 1080 x 1920 screen: inside each corner (outside the buttons' column), and its middle.
Vector2 At(const std::string& place)
{
    // The y axis grows upwards, so the top corners have the large y. A name that is no corner,
    // such as "middle", gives the centre.
    if (place == "TL") return {40, 1880};
    if (place == "TR") return {1040, 1880};
    if (place == "BL") return {40, 40};
    if (place == "BR") return {1040, 40};
    return {540, 960};
}

Strings AllButtons()
{
    // The labels keep the order of the overlay's own table, so comparing with them also checks the
    // order on screen.
    return Strings(std::begin(TesterGUI::kButtons), std::end(TesterGUI::kButtons));
}

// The SDK started with "TESTER_GUI_ON" "TRUE", every consent granted and no deep-link wait; the first remote load
// creates the overlay, and the mouse is the first touch, as on the desktop.
class TesterGUITest : public testing::Test {
protected:
    // The settings are changed before the world is built, because its constructor writes them out.
    // Consent is granted before a test can start the SDK.
    TesterGUITest()
    {
        LxTests::Settings settings = LxTests::ShippedSettings();
        settings["TESTER_GUI_ON"] = "TRUE";
        settings["wait_for_deeplink"] = "FALSE";
        world = std::make_unique<SdkWorld>(settings);
        world->GrantAll();
        Engine::Input::simulateTouchWithMouse = true;
        Device::Android::TestCrash::Set(crash);
        Device::MediationSdk::Set(mediation);
    }

    /// Start the SDK and load the remote configuration; `sequence` (none: the default) is set before the overlay
    /// starts. Return the overlay.
    TesterGUI* Create(const std::optional<std::string>& sequence = std::nullopt)
    {
        world->Start();
        world->framework->remoteConfig->FireLoadSuccess({});
        // Published at its first frame, which also reads the sequence.
        TesterGUI* overlay = Engine::FindObjectOfType<TesterGUI>();
        // Without an overlay there is nothing to step or configure; the callers assert on the
        // null.
        if (overlay == nullptr) return nullptr;
        // Set between the creation and the first step: a later change would come after the overlay
        // has read its sequence.
        if (sequence) overlay->sequence = *sequence;
        world->engine.StepFrames(2);
        return overlay;
    }
    /// One drag of the mouse through `places`: pressed near the first, moved to each in turn, released at the last.
    void Drag(const Strings& places)
    {
        // The press lands a few pixels off the first place, at (1045, 1875) for "TR", so that the
        // following move to (1040, 1880) is a real movement. A press alone tracks no corner.
        InputInjector::MouseDown(0, At(places.front()) + Vector2{5, -5});
        world->engine.Step();
        for (const std::string& place : places) {
            InputInjector::MouseMove(At(place));
            // One step per place makes the overlay see each position; several moves within one
            // step could hide the corners between.
            world->engine.Step();
        }
        InputInjector::MouseUp(0, At(places.back()));
        world->engine.StepFrames(2);
    }
    /// Return the lines of the engine console that start with "TestLxSDK".
    [[nodiscard]] Strings TestLines() const
    {
        Strings lines;
        // A search from position 0 that must match at 0 is a prefix test. Only plain log lines are
        // read, not errors.
        for (const std::string& line : world->engine.Log().Messages(LogType::Log))
            if (line.rfind("TestLxSDK", 0) == 0) lines.push_back(line);
        return lines;
    }

    // Held by pointer so that a test can discard this world and build another with different
    // settings.
    std::unique_ptr<SdkWorld> world;
    std::shared_ptr<Device::Android::FakeTestCrash> crash = std::make_shared<Device::Android::FakeTestCrash>();
    std::shared_ptr<Device::FakeMediationSdk> mediation = std::make_shared<Device::FakeMediationSdk>();
};

/* THE SEQUENCE */

struct SequenceCase {
    const char* name;
    const char* sequence;
    // The corner codes expected after parsing, empty when the sequence is refused.
    Strings parsed;
    Strings trace;      ///< A drag that traces it (or what it would be).
    const char* error;  ///< The error logged, or null.
};

// Joins the overlay fixture with one sequence case per run.
class TesterSequenceTest : public TesterGUITest, public testing::WithParamInterface<SequenceCase> {};

// A valid sequence must open the panel when its trace is dragged. A refused one must log its error
// and leave the panel hidden even under the drag its text suggests.
TEST_P(TesterSequenceTest, TheSequenceIsReadAsCornerCodesOrRefused)
{
    TesterGUI* overlay = Create(GetParam().sequence);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->SequenceArray(), GetParam().parsed);
    const Strings errors = world->engine.Log().Messages(LogType::Error);
    if (GetParam().error != nullptr) {
        EXPECT_EQ(errors, Strings{GetParam().error});
    } else {
        // The message is built only when the check fails, so front is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    Drag(GetParam().trace);
    EXPECT_EQ(overlay->Hidden(), GetParam().error != nullptr);
}

// U and D are read as T and B, so "UR;DL" becomes TR, BL; lower case and a trailing separator are
// accepted. One unknown code discards the whole sequence, as "TL;XX;BR" shows, instead of leaving
// a shorter one. A lone "XX" is reported as empty, while "XX;TL" is reported as invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, TesterSequenceTest,
    testing::Values(
        SequenceCase{
            "Default", "UR;DL;UL;DR;UR", {"TR", "BL", "TL", "BR", "TR"}, {"TR", "BL", "TL", "BR", "TR"}, nullptr},
        SequenceCase{"LowerCaseWithUpAndDown", "ul;dl;ur", {"TL", "BL", "TR"}, {"TL", "BL", "TR"}, nullptr},
        SequenceCase{"TrailingSeparator", "TL;BR;", {"TL", "BR"}, {"TL", "BR"}, nullptr},
        SequenceCase{"StrayCode",
                     "TL;XX;BR",
                     {},
                     {"TL", "BR"},
                     "Sequence is invalid. Not possible to unlock screen with this sequence."},
        SequenceCase{"StrayCodeFirst",
                     "XX;TL",
                     {},
                     {"TL"},
                     "Sequence is invalid. Not possible to unlock screen with this sequence."},
        SequenceCase{"Empty", "", {}, {"TL", "BR"}, "Sequence is empty! You must enter a sequence!"},
        SequenceCase{"NoCodeAtAll", "XX", {}, {"TL"}, "Sequence is empty! You must enter a sequence!"}),
    [](const auto& info) { return std::string(info.param.name); });

/* TRACKING */

TEST_F(TesterGUITest, ADragBackIntoACornerAddsItAgainAndMovingInsideOneAddsItOnce)
{
    // This sequence needs TR, which the drag below never visits, so the gesture cannot complete
    // while the tracked corners are inspected.
    TesterGUI* overlay = Create("TL;TR;TL;TR;TL");
    ASSERT_NE(overlay, nullptr);
    InputInjector::MouseDown(0, At("TL"));
    world->engine.Step();
    EXPECT_TRUE(overlay->InputSequence().empty());  // the press itself tracks nothing
    // All three points lie in the top left corner (x below 216, y above 1536), so they add one
    // entry between them.
    for (const Vector2 point : {Vector2{50, 1870}, Vector2{60, 1860}, Vector2{70, 1850}}) {
        InputInjector::MouseMove(point);
        world->engine.Step();
    }
    EXPECT_EQ(overlay->InputSequence(), Strings{"TL"});
    // Passing through the middle ends the stay in the corner, which lets the return count as a
    // second TL.
    InputInjector::MouseMove(At("middle"));
    world->engine.Step();
    InputInjector::MouseMove(At("TL"));
    world->engine.Step();
    EXPECT_EQ(overlay->InputSequence(), (Strings{"TL", "TL"}));

    InputInjector::MouseUp(0, At("TL"));  // a new press starts afresh
    world->engine.Step();
    InputInjector::MouseDown(0, At("BR"));
    world->engine.Step();
    EXPECT_TRUE(overlay->InputSequence().empty());
}

TEST_F(TesterGUITest, TheCornersAreTheOuterFifthOfTheScreen)
{
    TesterGUI* overlay = Create();
    ASSERT_NE(overlay, nullptr);
    using Corner = TesterGUI::ScreenCorner;
    // The limits are x 216 and 864, y 384 and 1536.
    EXPECT_EQ(overlay->CornerOf({215, 1537}), Corner::TopLeft);
    // Both coordinates must be in the outer fifth: y 1537 is high enough, but x 217 is just past
    // 216.
    EXPECT_EQ(overlay->CornerOf({217, 1537}), Corner::None);
    EXPECT_EQ(overlay->CornerOf({215, 1535}), Corner::None);
    EXPECT_EQ(overlay->CornerOf({215, 383}), Corner::BottomLeft);
    // The right side begins at 0.8 of the width, 864, so 865 is already inside it.
    EXPECT_EQ(overlay->CornerOf({865, 1600}), Corner::TopRight);
    EXPECT_EQ(overlay->CornerOf({1000, 383}), Corner::BottomRight);
    EXPECT_EQ(overlay->CornerOf({1000, 385}), Corner::None);

    // The limits follow the current size: x 384 and 1536, y 216 and 864. So (1800, 1000) is top
    // right, while x 1000 now falls between the limits whatever its y.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);  // 1920 x 1080 now
    world->engine.StepFrames(4);
    EXPECT_EQ(overlay->CornerOf({1800, 1000}), Corner::TopRight);
    EXPECT_EQ(overlay->CornerOf({1000, 1800}), Corner::None);
}

TEST_F(TesterGUITest, StrayCornersBeforeTheGestureDoNotSpoilItAndTracingItAgainHidesThePanel)
{
    TesterGUI* overlay = Create();
    ASSERT_NE(overlay, nullptr);
    // The middle adds nothing, so the tracked corners are BL, BR, TL, TR, BL, TL, BR, TR. The last
    // five are the default sequence, and the three before them must not matter.
    Drag({"BL", "BR", "TL", "TR", "middle", "BL", "middle", "TL", "BR", "middle", "TR"});
    ASSERT_FALSE(overlay->Hidden());
    EXPECT_EQ(ImmediateGui::Labels(), AllButtons());

    // The same gesture toggles, so a second trace closes the panel and no label is drawn.
    Drag({"TR", "BL", "TL", "BR", "TR"});
    EXPECT_TRUE(overlay->Hidden());
    EXPECT_TRUE(ImmediateGui::Labels().empty());
}

TEST_F(TesterGUITest, WithoutTheOverlaySwitchedOnTheGestureOpensNothing)
{
    LxTests::Settings settings = LxTests::ShippedSettings();  // "TESTER_GUI_ON" "FALSE"
    // The fixture's world is torn down before the next is built, so that two engines do not exist
    // side by side.
    world.reset();
    world = std::make_unique<SdkWorld>(settings);
    // Mouse touches stay on, so the missing panel comes from the missing overlay and not from
    // input that never arrived.
    Engine::Input::simulateTouchWithMouse = true;
    world->Start();
    world->framework->remoteConfig->FireLoadSuccess({});
    world->engine.StepFrames(2);
    EXPECT_EQ(TesterGUI::Instance(), nullptr);
    Drag({"TR", "BL", "TL", "BR", "TR"});
    EXPECT_TRUE(ImmediateGui::Labels().empty());
}

TEST_F(TesterGUITest, ADisabledOverlayIsHiddenAndASecondOneDestroysItself)
{
    TesterGUI* overlay = Create();
    ASSERT_NE(overlay, nullptr);
    Drag({"TR", "BL", "TL", "BR", "TR"});
    ASSERT_FALSE(overlay->Hidden());
    // Deactivating the object closes an open panel, and activating it again does not bring the
    // panel back.
    overlay->gameObject().SetActive(false);
    world->engine.Step();
    EXPECT_TRUE(overlay->Hidden());
    EXPECT_TRUE(ImmediateGui::Labels().empty());
    overlay->gameObject().SetActive(true);
    world->engine.Step();
    EXPECT_TRUE(ImmediateGui::Labels().empty());  // back, still hidden

    // The overlay already published keeps its place; the newcomer takes its own object with it,
    // hence the count of zero.
    Engine::CreateObject("Another").AddComponent<TesterGUI>();
    world->engine.StepFrames(2);
    EXPECT_EQ(SdkWorld::CountObjects("Another"), 0);
    EXPECT_EQ(TesterGUI::Instance(), overlay);
}

/* EVENT LOGGING */

TEST_F(TesterGUITest, TheFacadeEventsAreLoggedFromTheFirstOpeningOn)
{
    TesterGUI* overlay = Create();
    ASSERT_NE(overlay, nullptr);
    // Raised while the panel has never been open: nothing may be logged yet.
    LxSDK::VideoSuccessEvent().Raise();
    EXPECT_TRUE(TestLines().empty());

    Drag({"TR", "BL", "TL", "BR", "TR"});
    ASSERT_FALSE(overlay->Hidden());
    // The facade hands out references to its events, so the table keeps their addresses to raise
    // them in a loop. The two LoginInGC lines end in " event", unlike the others.
    const std::vector<std::pair<Lx::StaticEvent<>*, const char*>> events = {
        {&LxSDK::VideoSuccessEvent(), "TestLxSDK :: VideoSuccessEvent"},
        {&LxSDK::VideoFailEvent(), "TestLxSDK :: VideoFailEvent"},
        {&LxSDK::VideoCancelEvent(), "TestLxSDK :: VideoCancelEvent"},
        {&LxSDK::VideoDisplayEvent(), "TestLxSDK :: VideoDisplayEvent"},
        {&LxSDK::VideoClickEvent(), "TestLxSDK :: VideoClickEvent"},
        {&LxSDK::InterstitialCloseEvent(), "TestLxSDK :: InterstitialCloseEvent"},
        {&LxSDK::InterstitialDisplayEvent(), "TestLxSDK :: InterstitialDisplayEvent"},
        {&LxSDK::InterstitialClickEvent(), "TestLxSDK :: InterstitialClickEvent"},
        {&LxSDK::InterstitialFailEvent(), "TestLxSDK :: InterstitialFailEvent"},
        {&LxSDK::BannerDisplayEvent(), "TestLxSDK :: BannerDisplayEvent"},
        {&LxSDK::LoginInGCSuccessfullEvent(), "TestLxSDK :: LoginInGCSuccessfullEvent event"},
        {&LxSDK::LoginInGCFailEvent(), "TestLxSDK :: LoginInGCFailEvent event"}};
    Strings expected;
    for (const auto& [event, line] : events) {
        event->Raise();
        expected.emplace_back(line);
    }
    // The comparison covers order and number, so a missing line or a doubled one fails.
    EXPECT_EQ(TestLines(), expected);

    // Closed and opened again: still one line per event.
    Drag({"TR", "BL", "TL", "BR", "TR"});
    // This second opening would subscribe again if the overlay did not guard against it, and one
    // raise would then give two lines.
    Drag({"TR", "BL", "TL", "BR", "TR"});
    world->engine.Log().Clear();
    LxSDK::VideoFailEvent().Raise();
    EXPECT_EQ(TestLines(), Strings{"TestLxSDK :: VideoFailEvent"});
}

/* THE BUTTONS */

struct ButtonCase {
    const char* name;
    const char* label;
    // Takes the base fixture because TesterButtonTest is declared later and itself depends on this
    // struct; each case casts back down.
    std::function<void(TesterGUITest&)> expect;  ///< Checks what the press did.
};

// The fixture's fields are protected, so the case lambdas, which are not members, reach them
// through these public accessors.
class TesterButtonTest : public TesterGUITest, public testing::WithParamInterface<ButtonCase> {
public:
    [[nodiscard]] SdkWorld& World() const { return *world; }
    [[nodiscard]] Device::Android::FakeTestCrash& Crash() const { return *crash; }
    [[nodiscard]] Device::FakeMediationSdk& Mediation() const { return *mediation; }
    // The fetch count just before the press, so that fetches made while starting do not enter the
    // check.
    int fetchesBefore = 0;
};

TEST_P(TesterButtonTest, EachButtonDoesItsTestAction)
{
    TesterGUI* overlay = Create();
    ASSERT_NE(overlay, nullptr);
    // Initialization goes on over later frames, so the ads calls below wait until it is complete.
    ASSERT_TRUE(world->engine.RunUntil([] { return LxSDK::initializationComplete(); }, 1.0));
    LxTests::FakeAdsProvider* provider = world->Provider();
    ASSERT_NE(provider, nullptr);
    // With both ads available, the show buttons lead to a provider call that can be checked.
    provider->videoAvailable = true;
    provider->interstitialReady = true;
    // A banner is put up first: it gives Hide Banner something to hide and makes Show Banner a
    // request for what is already there.
    LxSDK::ShowBanner();
    Drag({"TR", "BL", "TL", "BR", "TR"});
    ASSERT_EQ(ImmediateGui::Labels(), AllButtons());
    // Drops the calls made by the setup, such as those for the banner, so that a case sees only
    // what its button caused.
    provider->calls.clear();
    fetchesBefore = world->framework->remoteConfig->fetches;

    ASSERT_TRUE(ImmediateGui::Press(GetParam().label));
    world->engine.StepFrames(2);
    GetParam().expect(*this);
    // Every case also checks that no crash was triggered, except the one whose button asks for it.
    EXPECT_TRUE(Crash().crashes.empty() || std::string(GetParam().label) == "CRASH TEST");
}

using Calls = Strings;

INSTANTIATE_TEST_SUITE_P(
    Cases, TesterButtonTest,
    testing::Values(
        ButtonCase{"ShowVideo", "Show Video",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       const Calls& calls = self.World().Provider()->calls;
                       // Searches the calls instead of comparing the whole list, so other provider
                       // calls around the show do not fail the case.
                       EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowVideo(DefaultRewardedVideo)"), calls.end());
                   }},
        ButtonCase{"ShowInterstitial", "Show Interstitial",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       const Calls& calls = self.World().Provider()->calls;
                       EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowAdWithLocation(DefaultRewardedVideo)"),
                                 calls.end());
                   }},
        ButtonCase{"ShowBanner", "Show Banner",
                   [](TesterGUITest& test) {
                       // One is up already: a show does nothing then; after a hide it shows one.
                       auto& self = static_cast<TesterButtonTest&>(test);
                       EXPECT_TRUE(self.World().Provider()->calls.empty());
                       EXPECT_TRUE(Lx::BannerMechanism::BannerOnScreen());
                   }},
        ButtonCase{"HideBanner", "Hide Banner",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       EXPECT_EQ(self.World().Provider()->calls, Calls{"HideBanner"});
                       // The mechanism must also drop its own wish for a banner, not only pass the
                       // hide on to the provider.
                       EXPECT_FALSE(Lx::BannerMechanism::Instance()->BannerShouldBeShowed());
                   }},
        ButtonCase{"ExitTesterMode", "Exit Tester Mode",
                   [](TesterGUITest&) {
                       EXPECT_TRUE(TesterGUI::Instance()->Hidden());
                       EXPECT_TRUE(ImmediateGui::Labels().empty());
                   }},
        ButtonCase{"FirebaseLogEvent", "Firebase Log Event",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       using Logged = Lx::RecordingAnalyticsService::LoggedEvent;
                       const auto& events = self.World().framework->analytics->events;
                       ASSERT_FALSE(events.empty());
                       // Only the newest event is compared, as the start may have logged others.
                       // Its values are a double, a string and a 64-bit integer.
                       EXPECT_EQ(events.back(),
                                 (Logged{"testEvent",
                                         {{"keyA", 1.0}, {"keyB", std::string("val2")}, {"keyC", std::int64_t{15}}}}));
                   }},
        ButtonCase{"FirebaseFetchRemoteConfig", "Firebase Fetch RemoteConfig",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       EXPECT_EQ(self.World().framework->remoteConfig->fetches, self.fetchesBefore + 1);
                   }},
        ButtonCase{"CrashTest", "CRASH TEST",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       EXPECT_EQ(self.Crash().crashes, Strings{"This is a test crash, ignore."});
                   }},
        ButtonCase{"IronSourceIntegrationTest", "IronSource integration test",
                   [](TesterGUITest& test) {
                       auto& self = static_cast<TesterButtonTest&>(test);
                       EXPECT_EQ(self.Mediation().integrationValidations, 1);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TesterGUITest, APersonPressesAButtonWithTheMouseAndTheFollowingButtonsStayPut)
{
    TesterGUI* overlay = Create();
    ASSERT_NE(overlay, nullptr);
    Drag({"TR", "BL", "TL", "BR", "TR"});
    const std::vector<ImmediateGui::Item> items = ImmediateGui::Items();
    // The background is drawn first and takes index 0, so the buttons start at index 1.
    ASSERT_EQ(items.size(), 1 + AllButtons().size());
    EXPECT_EQ(items[0].rect, Engine::Rect(0, 0, 1080, 1920));  // the background over the whole screen
    // Every button is 0.075 of the screen height, here 144 pixels.
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i].rect.height, 0.075f * 1920);
    // Index 8 is the eighth button, after the background; the label check guards against a changed
    // order.
    const Engine::Rect crashButton = items[8].rect;
    ASSERT_EQ(items[8].label, "CRASH TEST");
    // The press and the release fall in separate steps, as a real click would, and both hit the
    // centre of the button.
    InputInjector::MouseDown(0, crashButton.center());
    world->engine.Step();
    InputInjector::MouseUp(0, crashButton.center());
    world->engine.StepFrames(2);
    EXPECT_EQ(crash->crashes, Strings{"This is a test crash, ignore."});
    // A click on a button is no corner gesture, so the panel stays open.
    EXPECT_FALSE(overlay->Hidden());
}

}  // namespace
