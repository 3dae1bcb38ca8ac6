/*
 * Drives the desktop web view as the game and a player would: `Show` with real files on disk, then
 * button presses on the panel or banner strip it draws. Two results are checked side by side, the
 * scene objects, which change within the call, and the listener's events, which arrive later on
 * another thread and therefore need `WaitFor`. The fixture supplies the files and one shared
 * listener; its two parameterized subclasses add pages that cannot load and the rewarded
 * countdown. Each expected string is "<id> <event> <data>", so an event without data ends in a
 * space.
 */
#include "device/android/DesktopWebViewAds.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/device/android/RecordingWebViewListener.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopWebViewAds;
using Device::Android::WebViewAdKind;
using DeviceTests::RecordingWebViewListener;
using Strings = std::vector<std::string>;

// Return the texts under `object`, in order.
Strings TextsUnder(const Engine::GameObject& object)
{
    Strings texts;
    for (const Engine::Text* text : object.GetComponentsInChildren<Engine::Text>())
        texts.push_back(text->text);
    return texts;
}

// Press the button `name` under `object` as a player would; return whether it took the press.
bool Press(const Engine::GameObject* object, std::string_view name)
{
    // A panel that is gone counts as a press not taken, so a test fails on its expectation instead
    // of on a null pointer.
    if (object == nullptr) return false;
    for (Engine::Button* button : object->GetComponentsInChildren<Engine::Button>())
        if (button->gameObject().name == name) return button->Click();
    return false;
}

class DesktopWebViewAdsTest : public testing::Test {
protected:
    DesktopWebViewAdsTest()
    {
        // Both files must be on disk before a show, because the web view refuses a page when
        // either is missing.
        Engine::Put(hostPage, "<html></html>");
        Engine::Put(creative, "creative");
        // One listener serves the three kinds, so a test sees the events of banners and
        // full-screen ads in a single order.
        for (WebViewAdKind kind : {WebViewAdKind::Banner, WebViewAdKind::Interstitial, WebViewAdKind::Rewarded})
            ads->SetAdEventListener(kind, listener);
    }

    // Return the display content naming `path` as the creative.
    static std::string Content(const std::filesystem::path& path)
    {
        // The path is pasted into the JSON as it is, so it must contain no quote or backslash.
        return R"({"$asset_path_0$":")" + path.string() + R"("})";
    }
    void Show(WebViewAdKind kind, const std::string& id) { ads->Show(kind, id, hostPage.string(), Content(creative)); }

    // The engine comes first because the two paths below are built from its data folder. Members
    // are destroyed in reverse order, so the fixture also gives up its web view while the engine
    // is still alive.
    Engine::TestEngine engine;
    std::filesystem::path hostPage = engine.DataFolder() / "cache" / "host.html";
    std::filesystem::path creative = engine.DataFolder() / "cache" / "creative-7.video";
    std::shared_ptr<RecordingWebViewListener> listener = std::make_shared<RecordingWebViewListener>();
    std::shared_ptr<DesktopWebViewAds> ads = std::make_shared<DesktopWebViewAds>();
};

TEST_F(DesktopWebViewAdsTest, AShowIsReportedLaterFromTheWorkerAndDrawsAPanel)
{
    Show(WebViewAdKind::Interstitial, "i-1");
    // Waiting here also guarantees that `Threads()` has a first entry for the next check.
    EXPECT_EQ(listener->WaitFor(1), Strings{"i-1 shown true"});
    EXPECT_NE(listener->Threads().front(), std::this_thread::get_id());  // from the web view's thread

    const Engine::GameObject* panel = ads->Panel("i-1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextsUnder(*panel), (Strings{"creative-7.video", "Close ad"}));
    EXPECT_TRUE(Press(panel, DesktopWebViewAds::kCreativeButtonName));
    // The press on the creative reported a click but left the panel open, so the close button can
    // still be pressed. Closing removes the panel at once, before its "hidden" event needs to have
    // arrived.
    EXPECT_TRUE(Press(panel, DesktopWebViewAds::kCloseButtonName));
    EXPECT_EQ(ads->Panel("i-1"), nullptr);
    EXPECT_EQ(listener->WaitFor(3), (Strings{"i-1 shown true", "i-1 click ", "i-1 hidden "}));
}

// One way a page can lack a file. `hostPage` false deletes the host page the fixture wrote; the
// other rows keep it and spoil the creative through `content`.
struct MissingCase {
    const char* name;
    bool hostPage;
    const char* content;  // "{dir}" stands for the folder of the files, "{creative}" for the creative's path
    const char* missing;  // the warning's end, with "{dir}" as above
};

class DesktopWebViewAdsMissingTest : public DesktopWebViewAdsTest, public testing::WithParamInterface<MissingCase> {
protected:
    [[nodiscard]] std::string Expand(std::string text) const
    {
        for (const auto& [name, value] : {std::pair{std::string("{dir}"), hostPage.parent_path().string()},
                                          std::pair{std::string("{creative}"), creative.string()}}) {
            // The search restarts from the beginning after each replacement, so a value must not
            // contain its own placeholder or the loop would not end. With the folder
            // "/tmp/x/cache", "{dir}/gone.video" becomes "/tmp/x/cache/gone.video".
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, name.size(), value);
        }
        return text;
    }
};

TEST_P(DesktopWebViewAdsMissingTest, APageThatCannotLoadIsRefusedAndDrawsNothing)
{
    const MissingCase& row = GetParam();
    if (!row.hostPage) std::filesystem::remove(hostPage);
    ads->Show(WebViewAdKind::Rewarded, "r-1", hostPage.string(), Expand(row.content));
    // A refusal is still reported to the listener, as "shown" with the data "false", so the game
    // is not left waiting for an answer.
    EXPECT_EQ(listener->WaitFor(1), Strings{"r-1 shown false"});
    EXPECT_EQ(ads->Panel("r-1"), nullptr);
    // The whole list of warnings is compared: a refusal logs exactly one line, naming the ad and
    // the first thing found missing.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{"WebViewAds: cannot show r-1, missing " + Expand(row.missing)});
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopWebViewAdsMissingTest,
                         testing::Values(MissingCase{"NoHostPage", false, R"({"$asset_path_0$":"{creative}"})",
                                                     "the host page '{dir}/host.html'"},
                                         MissingCase{"NoCreativeFile", true, R"({"$asset_path_0$":"{dir}/gone.video"})",
                                                     "the creative '{dir}/gone.video'"},
                                         MissingCase{"ContentNamesNoCreative", true, R"({"other":"{creative}"})",
                                                     "the creative: the display content names none"},
                                         MissingCase{"ContentIsNoJson", true, "$asset_path_0$",
                                                     "the creative: the display content names none"}),
                         [](const auto& info) { return std::string(info.param.name); });

// How long a rewarded ad is watched and what the panel and the "hidden" event then say. The labels
// count whole seconds rounded up: 294 frames are 4.9 s, leaving 0.1 s and "Reward in 1", while 306
// frames are 5.1 s, past the end. Both rows keep six frames away from the five-second mark, so
// small rounding in the frame times cannot change the result.
struct CountdownCase {
    const char* name;
    int frames;  // of a 60th of a second, before the close
    const char* countdown;
    const char* closeLabel;
    const char* reward;
};

class DesktopWebViewAdsCountdownTest : public DesktopWebViewAdsTest,
                                       public testing::WithParamInterface<CountdownCase> {};

TEST_P(DesktopWebViewAdsCountdownTest, TheRewardNeedsTheWholeCountdownOnRealTime)
{
    const CountdownCase& row = GetParam();
    Show(WebViewAdKind::Rewarded, "r-1");
    // Before any frame has run, the panel already shows its full countdown and offers to skip.
    EXPECT_EQ(TextsUnder(*ads->Panel("r-1")), (Strings{"creative-7.video", "Skip ad", "Reward in 5"}));
    engine.Step();  // the panel's first frame: its countdown starts
    engine.StepFrames(row.frames);
    const Engine::GameObject* panel = ads->Panel("r-1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextsUnder(*panel), (Strings{"creative-7.video", row.closeLabel, row.countdown}));
    // The close button works during the countdown too; closing early costs the reward, not the
    // ability to leave.
    EXPECT_TRUE(Press(panel, DesktopWebViewAds::kCloseButtonName));
    EXPECT_EQ(listener->WaitFor(2), (Strings{"r-1 shown true", std::string("r-1 hidden ") + row.reward}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopWebViewAdsCountdownTest,
                         testing::Values(CountdownCase{"ClosedAtOnce", 0, "Reward in 5", "Skip ad", "false"},
                                         CountdownCase{"ClosedEarly", 294, "Reward in 1", "Skip ad", "false"},
                                         CountdownCase{"Watched", 306, "Reward earned", "Close ad", "true"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopWebViewAdsTest, ANewBannerOverridesTheLoadedOneAndUnloadRemovesIt)
{
    Show(WebViewAdKind::Banner, "b-1");
    ASSERT_EQ(listener->WaitFor(1), Strings{"b-1 shown true"});
    ASSERT_NE(ads->BannerStrip(), nullptr);
    EXPECT_EQ(TextsUnder(*ads->BannerStrip()), Strings{"Ad: creative-7.video"});

    // A different id replaces the loaded banner, and the old one's "override" is reported before
    // the new one's "shown".
    Show(WebViewAdKind::Banner, "b-2");
    EXPECT_TRUE(Press(ads->BannerStrip(), DesktopWebViewAds::kCreativeButtonName));
    // Unloading takes the strip away at once and names the banner loaded now, b-2, not the
    // replaced b-1.
    ads->UnloadBanner();
    EXPECT_EQ(ads->BannerStrip(), nullptr);
    ads->UnloadBanner();  // nothing loaded: nothing to report
    EXPECT_EQ(listener->WaitFor(5),
              (Strings{"b-1 shown true", "b-1 override ", "b-2 shown true", "b-2 click ", "b-2 unloaded "}));
}

TEST_F(DesktopWebViewAdsTest, AHiddenBannerShownAgainIsNoOverride)
{
    Show(WebViewAdKind::Banner, "b-1");
    ads->HideBanner();
    EXPECT_FALSE(ads->BannerStrip()->activeSelf());
    EXPECT_FALSE(Press(ads->BannerStrip(), DesktopWebViewAds::kCreativeButtonName));  // a hidden strip takes no tap
    // A second hide of the same banner reports nothing: the list below holds a single "hidden".
    ads->HideBanner();
    // The same id is shown again, so the strip comes back and "shown" is repeated without an
    // "override".
    Show(WebViewAdKind::Banner, "b-1");
    EXPECT_TRUE(ads->BannerStrip()->activeSelf());
    EXPECT_EQ(listener->WaitFor(3), (Strings{"b-1 shown true", "b-1 hidden ", "b-1 shown true"}));

    // Shown again without its files, the banner loses its page: refused, then unloaded.
    std::filesystem::remove(creative);
    Show(WebViewAdKind::Banner, "b-1");
    EXPECT_EQ(ads->BannerStrip(), nullptr);
    EXPECT_EQ(listener->WaitFor(5),
              (Strings{"b-1 shown true", "b-1 hidden ", "b-1 shown true", "b-1 shown false", "b-1 unloaded "}));
}

TEST_F(DesktopWebViewAdsTest, FullScreenPanelsStackAndCloseOnTheirOwn)
{
    // Panels are kept by ad id, so both stay reachable, and closing the older one leaves the newer
    // in place. No frame runs here, so the countdown cannot finish and r-1 ends with "false",
    // while the interstitial's "hidden" carries no data.
    Show(WebViewAdKind::Interstitial, "i-1");
    Show(WebViewAdKind::Rewarded, "r-1");
    ASSERT_NE(ads->Panel("i-1"), nullptr);
    ASSERT_NE(ads->Panel("r-1"), nullptr);
    EXPECT_TRUE(Press(ads->Panel("i-1"), DesktopWebViewAds::kCloseButtonName));
    EXPECT_NE(ads->Panel("r-1"), nullptr);
    EXPECT_TRUE(Press(ads->Panel("r-1"), DesktopWebViewAds::kCloseButtonName));
    EXPECT_EQ(listener->WaitFor(4), (Strings{"i-1 shown true", "r-1 shown true", "i-1 hidden ", "r-1 hidden false"}));
}

}  // namespace
