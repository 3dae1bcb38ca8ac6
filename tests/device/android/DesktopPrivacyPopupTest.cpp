#include "device/android/DesktopPrivacyPopup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/PrivacyPopup.h"
#include "engine/Behaviour.h"
#include "engine/IMessageReceiver.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopPrivacyPopup;

// Stands in for the view's receiver: records what reaches "core_default_pp_tos_view".
class Receiver final : public Engine::Behaviour, public Engine::IMessageReceiver {
public:
    std::vector<std::string> messages;
    // Keeps the method name and ignores the argument.
    void OnMessage(const std::string& methodName, const std::string&) override { messages.push_back(methodName); }
};

// Records the application pause the popup raises.
class PauseWatcher final : public Engine::Behaviour {
public:
    std::vector<bool> pauses;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class DesktopPrivacyPopupTest : public testing::Test {
protected:
    void SetUp() override { engine.Step(); }  // the watchers awake before any popup opens

    void Show(DesktopPrivacyPopup& popup)
    {
        popup.ShowTosAndPrivacyPolicyPopup("Title", "Text", "Terms", "Privacy", "Accept", "https://h/terms",
                                           "https://h/privacy", "Accept first.");
    }

    Engine::TestEngine engine;
    // The name matters: the popup's message is addressed to it. The engine is declared above
    // because the object and both components live in it, and these members are just references.
    Engine::GameObject& receiverObject = engine.CreateObject(std::string(Device::Android::PrivacyPopup::kReceiverName));
    Receiver& receiver = receiverObject.AddComponent<Receiver>();
    PauseWatcher& pause = receiverObject.AddComponent<PauseWatcher>();
};

TEST_F(DesktopPrivacyPopupTest, HeadlessAcceptPausesThenReportsTheCloseOnce)
{
    auto popup = std::make_shared<DesktopPrivacyPopup>();
    // The setting is made before the popup opens, since opening is what starts the pause.
    popup->ConfigureTosAndPrivacyPolicyPopup(true);
    Show(*popup);
    EXPECT_TRUE(receiver.messages.empty());  // never inside the call that opened it
    // Enough frames for the popup to open, accept by itself and deliver its message. A popup made
    // without an argument answers with accept.
    engine.StepFrames(4);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(receiver.messages, std::vector<std::string>{"NativePopupClosed"});
    EXPECT_EQ(pause.pauses, (std::vector<bool>{true, false}));

    popup->Accept();  // a closed popup reports nothing more
    engine.StepFrames(2);
    EXPECT_EQ(receiver.messages.size(), 1u);
}

TEST_F(DesktopPrivacyPopupTest, WithoutThePauseSettingTheApplicationIsNotPaused)
{
    auto popup = std::make_shared<DesktopPrivacyPopup>();
    popup->ConfigureTosAndPrivacyPolicyPopup(false);
    Show(*popup);
    engine.StepFrames(4);
    // The close is still reported, so the setting affects the pause and nothing else in this
    // sequence.
    EXPECT_EQ(receiver.messages.size(), 1u);
    EXPECT_TRUE(pause.pauses.empty());
}

TEST_F(DesktopPrivacyPopupTest, CancelShowsTheMessageAndKeepsThePopupOpen)
{
    // Configure is not called here, yet a pause is recorded below: pausing is the default.
    auto popup = std::make_shared<DesktopPrivacyPopup>(DesktopPrivacyPopup::HeadlessAnswer::Cancel);
    Show(*popup);
    engine.StepFrames(4);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->DisplayedCancelMessage(), "Accept first.");
    EXPECT_TRUE(receiver.messages.empty());
    EXPECT_EQ(pause.pauses, std::vector<bool>{true});  // still paused behind the popup

    Show(*popup);  // a second popup while one is open is ignored
    // Accepting by hand closes the popup that the headless cancel left open. One message and one
    // pause pair in total show that the second Show was not queued for later.
    popup->Accept();
    engine.StepFrames(2);
    EXPECT_EQ(receiver.messages, std::vector<std::string>{"NativePopupClosed"});
    EXPECT_EQ(pause.pauses, (std::vector<bool>{true, false}));
}

struct UrlCase {
    const char* name;
    const char* url;
    // Expected both as the return value and as whether the address reaches the engine's record of
    // opened addresses.
    bool opened;
};

class DesktopPrivacyPopupUrlTest : public testing::TestWithParam<UrlCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(DesktopPrivacyPopupUrlTest, OpensOnlyWebAddressesAsGiven)
{
    const UrlCase& row = GetParam();
    EXPECT_EQ(DesktopPrivacyPopup::OpenURL(row.url), row.opened);
    const std::vector<std::string> expected =
        row.opened ? std::vector<std::string>{row.url} : std::vector<std::string>{};
    EXPECT_EQ(engine.Urls().Urls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopPrivacyPopupUrlTest,
                         testing::Values(UrlCase{"Javascript", "javascript:alert(1)", false},
                                         UrlCase{"File", "file:///x", false},
                                         UrlCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", false},
                                         UrlCase{"Market", "market://details?id=x", false},
                                         UrlCase{"NoScheme", "h/a", false},
                                         UrlCase{"HttpsWithBlankAndSemicolon", "https://h/a b;c", true},
                                         UrlCase{"UpperCaseHttp", "HTTP://h/", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopPrivacyPopupLayoutTest, TextsGoThroughTheOwnLayoutElseTheDefaultOne)
{
    DesktopPrivacyPopup popup;
    EXPECT_EQ(popup.DisplayText("abc"), "abc");  // nothing installed: passed through
    // The default layout is static and looked up when a text is asked for, so it reaches a popup
    // that already exists.
    DesktopPrivacyPopup::SetDefaultTextLayout([](const std::string& text) { return "<" + text + ">"; });
    EXPECT_EQ(popup.DisplayText("abc"), "<abc>");
    // The popup's own layout replaces the default instead of adding to it: the result is "cba",
    // without the angle brackets.
    popup.SetTextLayout([](const std::string& text) { return std::string(text.rbegin(), text.rend()); });
    EXPECT_EQ(popup.DisplayText("abc"), "cba");
    // The default belongs to the whole process, so leaving it set would change the texts in tests
    // that run later.
    DesktopPrivacyPopup::SetDefaultTextLayout(nullptr);
}

}  // namespace
