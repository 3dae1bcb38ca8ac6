/*
 * Exercises the square video ad from the first show to disposal, with real small files in the data
 * folder and a test service that hands out creatives and records impressions and clicks. A test
 * writes the configuration, starts the service, takes a square and shows it on a host object into
 * a texture, then moves time on with Step or raises the player's end signal itself. Signals and
 * the hide callback all write into one journal, so the order between them is checked too. Player
 * work and component removal show up only after a Step, which is why many checks come after one.
 */
#include "monetization/crosspromo/EmbeddedSquare.h"

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/video/VideoPlayer.h"
#include "engine/world/RenderTexture.h"
#include "framework/core/Exception.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/SquareTestService.h"
#include "tests/support/Files.h"

namespace {

using namespace std::string_view_literals;
using Engine::LogType;
using Halvern::CrossPromo::EmbeddedSquare;
using Strings = std::vector<std::string>;

// A small MP4 file: its "ftyp" box and an empty "mdat".
constexpr std::string_view kMp4 =
    "\0\0\0\x18"
    "ftypisom\0\0\x02\0isommp41\0\0\0\x08mdat"sv;

constexpr const char* kDisposed =
    "This ad is disposed and should no longer be used. Request new ad through the service.";

class EmbeddedSquareTest : public CrossPromoTests::CrossPromoTest {
protected:
    // The default makes a tap show the next video; a test that needs another behaviour calls
    // Configure again.
    EmbeddedSquareTest() { Configure(R"("behaviourOnClick":1)"); }

    /// Write the configuration with these square settings (JSON members; "null" alone: none; empty: no "CrossPromo"
    /// node at all).
    void Configure(const std::string& square, bool throwExceptions = true)
    {
        // An empty string has to be told apart from "null": it leaves out the whole node, whereas
        // "null" keeps the node and gives the square no settings.
        if (square.empty()) {
            WriteConfig({}, throwExceptions);
            return;
        }
        // The members come without braces, so "behaviourOnClick":2 becomes {"behaviourOnClick":2},
        // while null must stay bare to be a JSON null.
        const std::string settings = square == "null" ? "null" : "{" + square + "}";
        WriteConfig(R"({"waterfallsSource":"Tests.SquareSource","embeddedSquareConfiguration":)" + settings + "}",
                    throwExceptions);
    }

    /// Write a creative into the data folder and return its path.
    std::string Video(const std::string& name, std::string_view bytes = kMp4)
    {
        const std::string path = (engine.DataFolder() / name).string();
        Engine::Put(path, std::string(bytes));
        return path;
    }

    /// Start the service with these packages' creatives, each its own file, and take the first square.
    std::shared_ptr<EmbeddedSquare> Start(const Strings& packages)
    {
        // The service must run before creatives are delivered, and they must be delivered before a
        // square is asked for. Each file is named after its package, so a player's URL tells which
        // creative is playing.
        service.Start();
        std::vector<CrossPromoTests::SquareTestService::Creative> creatives;
        for (const std::string& package : packages)
            creatives.push_back({package, Video(package + ".mp4")});
        service.Deliver(creatives);
        std::shared_ptr<EmbeddedSquare> square = service.Service().GetAd<EmbeddedSquare>();
        // The square may be null, so callers assert on the result before using it. Connecting
        // here, before the first show, keeps the journal complete.
        if (square) Watch(*square);
        return square;
    }

    // Writes each signal into the journal under its own word. The handlers capture the fixture, so
    // the journal has to outlive the signals they can still receive.
    void Watch(EmbeddedSquare& square)
    {
        square.Shown().Connect([this] { journal.push_back("shown"); });
        square.Hidden().Connect([this] { journal.push_back("hidden"); });
        square.ShowFailed().Connect([this] { journal.push_back("show failed"); });
        square.Clicked().Connect([this] { journal.push_back("clicked"); });
    }

    /// Show the square on `host` into `texture`, the callback writing "callback" into the journal.
    void Show(EmbeddedSquare& square)
    {
        // The callback leaves a different word than the Hidden signal, so the journal shows that
        // the callback runs first when the square hides.
        square.Show(texture, &host, [this](EmbeddedSquare&) { journal.push_back("callback"); });
    }

    /// End the video playing, as the player does.
    static void EndVideo(EmbeddedSquare& square)
    {
        // A failed assertion here returns from this helper only; the calling test goes on. Raising
        // the signal by hand spares the test from playing the video through.
        Engine::VideoPlayer* player = square.Player();
        ASSERT_NE(player, nullptr);
        player->loopPointReached.Raise(*player);
    }

    [[nodiscard]] static std::string Impression(const std::string& package)
    {
        // The form in which the service records an impression or click: "com.drosk.A" becomes
        // "EmbeddedSquare:default:com.drosk.A".
        return "EmbeddedSquare:default:" + package;
    }

    CrossPromoTests::SquareTestService service;
    Engine::GameObject& host = engine.CreateObject("Square");
    // Shared, because the player holds the same texture as its target; one test compares the two
    // pointers.
    std::shared_ptr<Engine::RenderTexture> texture = std::make_shared<Engine::RenderTexture>(8, 8);
    // Signals and callbacks in the order in which they happened.
    Strings journal;
};

TEST_F(EmbeddedSquareTest, EachVideoEndStartsTheNextCreativeInTheSameTextureUntilNoneIsLeft)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A", "com.drosk.B"});
    ASSERT_NE(square, nullptr);
    Show(*square);
    // One frame lets the player open the file and write its first picture; the pixel check below
    // depends on it.
    engine.Step(0.1);
    Engine::VideoPlayer* player = square->Player();
    ASSERT_NE(player, nullptr);
    // The player is a component on the host passed to Show, not on an object of the square's own.
    EXPECT_EQ(host.GetComponent<Engine::VideoPlayer>(), player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->audioOutputMode, Engine::VideoAudioOutputMode::None);
    // Looping has to be off while the next creative follows by itself, since the end of the video
    // is what starts it.
    EXPECT_FALSE(player->isLooping);
    EXPECT_EQ(player->url(), square->AssetUrl());
    EXPECT_NE(texture->GetPixel(1, 1), Engine::Color32());  // the first frame is in the texture
    EXPECT_EQ(service.impressions, Strings{Impression("com.drosk.A")});
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "[CP] Show embedded square with promoted app id com.drosk.A."))
        << engine.Log().Dump();

    // Each impression moved the queue on, so each end plays the other creative, in the same player and texture.
    EndVideo(*square);
    // With two creatives the queue wraps around: A, then B, then A again.
    EXPECT_EQ(square->Info().promotedAppId, "com.drosk.B");
    EndVideo(*square);
    EXPECT_EQ(square->Info().promotedAppId, "com.drosk.A");
    // Same player, same texture: only the URL changes between creatives, so whatever displays the
    // texture needs no update.
    EXPECT_EQ(square->Player(), player);
    EXPECT_EQ(player->targetTexture, texture);
    EXPECT_EQ(player->url(), (engine.DataFolder() / "com.drosk.A.mp4").string());
    EXPECT_EQ(service.impressions,
              (Strings{Impression("com.drosk.A"), Impression("com.drosk.B"), Impression("com.drosk.A")}));
    EXPECT_EQ(journal, (Strings{"shown", "shown", "shown"}));

    // Nothing ready any more: the square hides, the caller's callback and `Hidden` once each.
    service.Block("com.drosk.A");
    service.Block("com.drosk.B");
    // With both packages blocked, this end finds no next creative and the square hides instead.
    EndVideo(*square);
    EXPECT_TRUE(square->IsDisposed());
    EXPECT_EQ(square->Player(), nullptr);
    EXPECT_EQ(journal, (Strings{"shown", "shown", "shown", "callback", "hidden"}));
    // The square lets go of its player at once, but the component leaves the host only with the
    // next frame.
    engine.Step(0.1);
    EXPECT_EQ(host.GetComponent<Engine::VideoPlayer>(), nullptr);
    EXPECT_EQ(service.impressions.size(), 3u);
}

TEST_F(EmbeddedSquareTest, ATapWhileTheClickStillRunsIsIgnored)
{
    // Behaviour 0 keeps the same creative on screen, so both taps concern one ad and only the
    // running click can stop the second.
    Configure(R"("behaviourOnClick":0)");
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A"});
    ASSERT_NE(square, nullptr);
    Show(*square);
    square->Click();
    // The first click has not ended yet, so this tap leaves neither a click nor a journal entry.
    square->Click();
    EXPECT_EQ(service.clicks, Strings{"EmbeddedSquare:default:com.drosk.A"});
    EXPECT_EQ(journal, (Strings{"shown", "clicked"}));

    // Once the click has ended and a frame has passed, the square accepts taps again: the recorded
    // clicks go from 1 to 2.
    service.EndClick();
    engine.Step(0.1);
    square->Click();
    EXPECT_EQ(service.clicks.size(), 2u);
    EXPECT_EQ(journal, (Strings{"shown", "clicked", "clicked"}));
}

// One row of settings and the effect of a tap under them.
struct ClickCase {
    const char* name;
    const char* square;  // the square's settings as JSON members, "null", or empty for no node
    bool hides;
    const char* playing;  // the promoted package playing after the tap, when it does not hide
};

class EmbeddedSquareClickTest : public EmbeddedSquareTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(EmbeddedSquareClickTest, TheTapDoesWhatTheSettingsSay)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A", "com.drosk.B"});
    ASSERT_NE(square, nullptr);
    Show(*square);
    engine.Step(0.1);
    // Written after the square is already showing, so the result can only follow if the settings
    // are looked up when tapped and not when shown.
    Configure(GetParam().square);  // read afresh at the tap
    square->Click();

    EXPECT_EQ(square->IsDisposed(), GetParam().hides);
    if (GetParam().hides) {
        // A tap that hides reports the click first, and only then the callback and the Hidden
        // signal.
        EXPECT_EQ(journal, (Strings{"shown", "clicked", "callback", "hidden"}));
        EXPECT_EQ(square->Player(), nullptr);
    } else {
        EXPECT_EQ(square->Info().promotedAppId, GetParam().playing);
        ASSERT_NE(square->Player(), nullptr);
        EXPECT_EQ(square->Player()->url(), (engine.DataFolder() / (std::string(GetParam().playing) + ".mp4")).string());
    }
}

// Without square settings, or without the whole node, a tap does the same as behaviour 1 and moves
// on from A to B.
INSTANTIATE_TEST_SUITE_P(Settings, EmbeddedSquareClickTest,
                         testing::Values(ClickCase{"DoNothing", R"("behaviourOnClick":0)", false, "com.drosk.A"},
                                         ClickCase{"ShowNextVideo", R"("behaviourOnClick":1)", false, "com.drosk.B"},
                                         ClickCase{"Hide", R"("behaviourOnClick":2)", true, ""},
                                         ClickCase{"NoSquareSettings", "null", false, "com.drosk.B"},
                                         ClickCase{"NoNode", "", false, "com.drosk.B"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmbeddedSquareTest, AnUnknownTapBehaviourIsLoggedAndTheSquarePlaysOn)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A", "com.drosk.B"});
    ASSERT_NE(square, nullptr);
    Show(*square);
    // 7 is not one of the behaviours the table above covers. The click itself is still reported;
    // only the step after it fails.
    Configure(R"("behaviourOnClick":7)");
    square->Click();
    EXPECT_FALSE(square->IsDisposed());
    EXPECT_EQ(square->Info().promotedAppId, "com.drosk.A");
    EXPECT_EQ(journal, (Strings{"shown", "clicked"}));
    // The error is caught and logged inside Click even though exceptions are switched on here, so
    // a bad setting does not reach the caller.
    const Strings errors = engine.Log().Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << engine.Log().Dump();
    EXPECT_TRUE(errors[0].starts_with("[CP] Exception during click.\n")) << errors[0];
    EXPECT_NE(errors[0].find("behaviourOnClick"), std::string::npos) << errors[0];
}

// Which arguments of Show are given, and the parameter name the error must carry.
struct MissingCase {
    const char* name;
    bool handler;
    bool host;
    bool texture;
    const char* named;
};

class EmbeddedSquareMissingTest : public EmbeddedSquareTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(EmbeddedSquareMissingTest, AMissingArgumentIsRefusedAndNothingShows)
{
    const MissingCase& row = GetParam();
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A"});
    ASSERT_NE(square, nullptr);
    // A handler that was never assigned is empty, which is how this row leaves the argument out.
    EmbeddedSquare::HideHandler handler;
    if (row.handler) handler = [](EmbeddedSquare&) {};
    try {
        square->Show(row.texture ? texture : nullptr, row.host ? &host : nullptr, handler);
        // Reached only if Show did not throw; without it a silent success would pass.
        ADD_FAILURE() << "no error";
    } catch (const Halvern::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), row.named);
    }
    // A frame is stepped so that a player started in spite of the error would be noticed.
    engine.Step(0.1);
    EXPECT_EQ(host.GetComponent<Engine::VideoPlayer>(), nullptr);
    EXPECT_EQ(journal, Strings{});
    EXPECT_EQ(service.impressions, Strings{});
    // A refused call does not use the square up; it can still be shown with proper arguments.
    EXPECT_FALSE(square->IsDisposed());
}

// The rows with several gaps fix the order of the checks: handler first, then host, then texture.
// With all three missing, the handler is the one named.
INSTANTIATE_TEST_SUITE_P(Arguments, EmbeddedSquareMissingTest,
                         testing::Values(MissingCase{"Host", true, false, true, "host"},
                                         MissingCase{"Texture", true, true, false, "targetTexture"},
                                         MissingCase{"HandlerFirst", false, false, false,
                                                     "hideElementDisplayingAdHandler"},
                                         MissingCase{"HostBeforeTexture", true, false, false, "host"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmbeddedSquareTest, ABrokenFileHidesTheSquare)
{
    service.Start();
    // The bytes lack the "ftyp" box of the good file. The sv suffix keeps the zero bytes, which a
    // plain C string would be cut at.
    service.Deliver({{"com.drosk.Broken", Video("broken.mp4",
                                                "\0\0\0\x18"
                                                "mdat-not-a-video"sv)}});
    const std::shared_ptr<EmbeddedSquare> square = service.Service().GetAd<EmbeddedSquare>();
    ASSERT_NE(square, nullptr);
    Watch(*square);
    Show(*square);
    // The show counts as done before the file has been read, so Shown comes even for a video that
    // cannot play.
    EXPECT_EQ(journal, Strings{"shown"});
    engine.Step(0.1);  // the player reads the file
    EXPECT_TRUE(square->IsDisposed());
    EXPECT_EQ(journal, (Strings{"shown", "callback", "hidden"}));
    // Another frame is needed for the component to leave the host after the square has hidden.
    engine.Step(0.1);
    EXPECT_EQ(host.GetComponent<Engine::VideoPlayer>(), nullptr);
}

TEST_F(EmbeddedSquareTest, WithAutomaticImpressionsOffOnlyImpressTakesOne)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A"});
    ASSERT_NE(square, nullptr);
    // Must be set before Show, because the impression is otherwise taken when the video starts.
    square->autoExecuteImpression = false;
    Show(*square);
    engine.Step(0.1);
    EXPECT_EQ(service.impressions, Strings{});
    square->Impress();
    EXPECT_EQ(service.impressions, Strings{Impression("com.drosk.A")});

    // With the switch back on, a manual call adds nothing: the count stays at 1 and no creative is
    // counted twice.
    square->autoExecuteImpression = true;
    square->Impress();  // the start takes it now
    EXPECT_EQ(service.impressions.size(), 1u);
}

// One row: whether the single creative loops or the square hides at its end.
struct ManualCase {
    const char* name;
    bool loop;
};

class EmbeddedSquareManualTest : public EmbeddedSquareTest, public testing::WithParamInterface<ManualCase> {};

TEST_P(EmbeddedSquareManualTest, WithoutTheNextCreativeTheVideoLoopsOrTheSquareHides)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A", "com.drosk.B"});
    ASSERT_NE(square, nullptr);
    // Both switches are set before Show, since the player's looping flag is already checked right
    // after it.
    square->autoDisplayNextCreation = false;
    square->loopCreationInManualMode = GetParam().loop;
    Show(*square);
    ASSERT_NE(square->Player(), nullptr);
    EXPECT_EQ(square->Player()->isLooping, GetParam().loop);
    // When looping, the end signal comes at each round and must neither hide the square nor move
    // it on to B.
    EndVideo(*square);
    EXPECT_EQ(square->IsDisposed(), !GetParam().loop);
    EXPECT_EQ(square->Info().promotedAppId, "com.drosk.A");
    // A loop is still one showing: the second round takes no further impression.
    EXPECT_EQ(service.impressions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Switches, EmbeddedSquareManualTest,
                         testing::Values(ManualCase{"Loop", true}, ManualCase{"Hide", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmbeddedSquareTest, AHiddenSquareRefusesEveryUse)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A"});
    ASSERT_NE(square, nullptr);
    Show(*square);
    // Hiding disposes the square for good; the calls below show that it cannot be shown a second
    // time.
    square->Hide();
    EXPECT_EQ(journal, (Strings{"shown", "callback", "hidden"}));
    {
        // The inner block ends this switch before the other one is made, so the two settings do
        // not overlap.
        const CrossPromoTests::ExceptionsSwitch raised(true);
        try {
            Show(*square);
            ADD_FAILURE() << "no error";
        } catch (const Halvern::InvalidOperationError& error) {
            EXPECT_EQ(std::string(error.what()), kDisposed);
        }
    }

    // With exceptions only reported, a show or next logs the error and fails; a tap or hide only logs it.
    const CrossPromoTests::ExceptionsSwitch reported(false);
    // Four refused calls leave four errors, but only Show and Next add "show failed": a tap or
    // hide has no show to fail.
    Show(*square);
    square->Next();
    square->Click();
    square->Hide();
    EXPECT_EQ(journal, (Strings{"shown", "callback", "hidden", "show failed", "show failed"}));
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings(4, std::string("Exception has not been thrown! ") + kDisposed));
    EXPECT_EQ(service.impressions.size(), 1u);
}

TEST_F(EmbeddedSquareTest, ThePlainShowIsNotSupported)
{
    // With exceptions only reported, the call would log instead of throwing, and the check below
    // would have nothing to catch.
    const CrossPromoTests::ExceptionsSwitch raised(true);
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A"});
    ASSERT_NE(square, nullptr);
    // The square needs a texture, a host and a hide handler, so the show without arguments is
    // refused before any signal is raised.
    EXPECT_THROW(square->Show(), Halvern::NotSupportedError);
    EXPECT_EQ(journal, Strings{});
}

TEST_F(EmbeddedSquareTest, AShowFromAnotherThreadPlaysOnTheMainThreadAtTheNextFrame)
{
    const std::shared_ptr<EmbeddedSquare> square = Start({"com.drosk.A"});
    ASSERT_NE(square, nullptr);
    // Joining first means the worker's call has returned before the journal is read, so the empty
    // journal proves a postponed show and not a slow thread.
    std::thread worker([&] { Show(*square); });
    worker.join();
    EXPECT_EQ(journal, Strings{});
    EXPECT_EQ(host.GetComponent<Engine::VideoPlayer>(), nullptr);
    // The frame runs on the test's thread and carries out the postponed show, including its
    // impression.
    engine.Step(0.1);
    EXPECT_EQ(journal, Strings{"shown"});
    ASSERT_NE(square->Player(), nullptr);
    EXPECT_EQ(service.impressions, Strings{Impression("com.drosk.A")});
}

}  // namespace
