/*
 * Checks the settings screen's effect on the shop around it, its click sounds, its Escape key and
 * its two publisher links. The fixture adds the screen to the sound fixture's engine, so one test
 * can compare the shop calls in the stub, the voices heard and the addresses opened. Showing takes
 * the shop's controls away at once, but they come back only when the hide animation ends, so the
 * tests step frames between an action and its result. The last test needs no screen and loads the
 * link resource directly.
 */
#include "game/foundation/settings/UISettingsScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/sound/UIMuteButton.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/game/foundation/sound/SoundFixture.h"

namespace {

using Game::UISettingsScreen;
using GameTests::CallLog;
using Strings = std::vector<std::string>;

// The settings screen over the stubbed shop, with the sound fixture's manager (clicks are heard) and a mute button.
class UISettingsScreenTest : public GameTests::SoundFixture {
protected:
    UISettingsScreenTest()
    {
        stub.Install();
        Engine::GameObject& object = engine.CreateObject("UISettingsScreen");
        Engine::GameObject& panel = engine.CreateObject("Panel");
        panel.transform().SetParent(&object.transform());
        screen = &Game::ScreenAnimators::AddScreen<UISettingsScreen>(object, "UISettingsScreen", panel);
        // The mute button must be assigned before the frames below, in which the screen applies
        // the stored sound switch.
        screen->muteButton = engine.CreateObject("Mute").AddComponent<Game::UIMuteButton>();
        engine.StepFrames(2, kFrame);
    }

    void PressEscape()
    {
        Engine::InputInjector::KeyPress(Engine::KeyCode::Escape);
        engine.Step(kFrame);  // the key goes down; the hide, if any, has 0.25 s to run
    }

    GameTests::HigherLibrariesStub stub;
    UISettingsScreen* screen = nullptr;
};

TEST_F(UISettingsScreenTest, ShowTakesTheShopsControlsAwayWithAClick)
{
    EXPECT_TRUE(UISettingsScreen::instance.Is(screen));
    EXPECT_FALSE(screen->isVisible());
    screen->Show();
    EXPECT_TRUE(screen->isVisible());
    // The log keeps the calls in order, so this fixes their sequence as well as their presence.
    EXPECT_EQ(stub.calls, (CallLog{"Shelf.SetActive(false)", "ShowButtons(false)", "ShowOverlayCam(false)"}));
    EXPECT_EQ(heard->Audible(), Strings{"click"});
}

TEST_F(UISettingsScreenTest, EscapeWhileShownClosesWithoutAClickAndTheShopComesBackAtTheHideEnd)
{
    screen->Show();
    engine.StepFrames(4, kFrame);  // past "Show"
    // Drops the calls made by the show, so the comparisons below see those of the hide alone.
    stub.calls.clear();
    PressEscape();
    EXPECT_EQ(heard->Audible(), Strings{"click"});  // the show's click only
    EXPECT_TRUE(stub.calls.empty()) << "the hide animation still runs";
    engine.StepFrames(4, kFrame);  // past "Hide"
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(stub.calls, (CallLog{"Shelf.SetActive(true)", "ShowButtons(true)", "ShowOverlayCam(true)"}));
}

// The key must not start a hide on a screen that is not open, as that would hand controls back to
// the shop that were never taken.
TEST_F(UISettingsScreenTest, EscapeWhileHiddenDoesNothing)
{
    PressEscape();
    engine.StepFrames(4, kFrame);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(stub.calls.empty());
    EXPECT_TRUE(heard->Audible().empty());
}

TEST_F(UISettingsScreenTest, CloseButtonClicksAfterStartingTheHide)
{
    screen->Show();
    engine.StepFrames(4, kFrame);
    // Calling Hide directly, as the close button does, adds a second click to the one from the
    // show; closing by Escape adds none.
    screen->Hide();
    EXPECT_EQ(heard->Audible(), (Strings{"click", "click"}));
    engine.StepFrames(4, kFrame);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(UISettingsScreenTest, FirstFrameAppliesTheStoredSoundSwitch)
{
    // The fixture's screen is already past its first frame, so this change cannot show there. A
    // second screen is built to go through that frame with the switch off.
    Engine::PlayerPrefs::SetInt(Game::SoundManager::kSoundEnabledKey, 0);
    Engine::GameObject& object = engine.CreateObject("Second");
    Engine::GameObject& panel = engine.CreateObject("Panel");
    panel.transform().SetParent(&object.transform());
    auto& second = Game::ScreenAnimators::AddScreen<UISettingsScreen>(object, "UISettingsScreen", panel);
    // Both screens share one mute button, and the second gets it before it has run a frame.
    second.muteButton = *screen->muteButton;
    engine.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(MasterVolume(), Game::SoundManager::kSoundOffDb);
}

struct LinkCase {
    const char* name;
    const char* privacy;
    const char* terms;
    Strings opened;
    // Each refused address logs one warning, so this is also the number of links that did not
    // open.
    std::size_t refused;
};

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UISettingsScreenLinkTest : public UISettingsScreenTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(UISettingsScreenLinkTest, OpensOnlySecureWebAddresses)
{
    const LinkCase& row = GetParam();
    screen->links = {row.privacy, row.terms};
    screen->OnPrivacyPolicyClicked();
    screen->OnTermsOfUseClicked();
    EXPECT_EQ(engine.Urls().Urls(), row.opened);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), row.refused) << engine.Log().Dump();
    // The click belongs to the press, not to the outcome: two are heard even when both addresses
    // are refused.
    EXPECT_EQ(heard->Audible(), (Strings{"click", "click"}));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UISettingsScreenLinkTest,
    testing::Values(LinkCase{"Https", "https://a.example/p", "HTTPS://a.example/t",
                             Strings{"https://a.example/p", "HTTPS://a.example/t"}, 0},
                    LinkCase{"PlainHttpRefused", "http://a.example/p", "https://a.example/t",
                             Strings{"https://a.example/t"}, 1},
                    LinkCase{"EmptyAndOtherSchemesRefused", "", "market://details?id=x", Strings{}, 2},
                    LinkCase{"SchemeAloneRefused", "https://", "javascript:https://x", Strings{}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UISettingsScreenLinks, ShippedAddressesAreSecure)
{
    Engine::TestEngine engine;
    const UISettingsScreen::PublisherLinks links = UISettingsScreen::LoadPublisherLinks();
    // rfind with position 0 can match only at the start, so a result of 0 means that the address
    // begins with the scheme.
    EXPECT_EQ(links.privacyPolicyUrl.rfind("https://", 0), 0u) << links.privacyPolicyUrl;
    EXPECT_EQ(links.termsOfUseUrl.rfind("https://", 0), 0u) << links.termsOfUseUrl;
    // This has to come before the load below, which logs an error on purpose.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
    const UISettingsScreen::PublisherLinks missing = UISettingsScreen::LoadPublisherLinks("Game/noSuchLinks");
    EXPECT_TRUE(missing.privacyPolicyUrl.empty());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Publisher links not found: Game/noSuchLinks"));
}

}  // namespace
