/*
 * Checks VideoPlayer by writing small files into the test engine's data folder, giving their path
 * to SetUrl and stepping the engine by fixed times. Text headers state duration, frame rate and
 * colour; MP4 and WebM data is recognised by its bytes and plays for containerSeconds with a
 * placeholder picture. The fixture logs the player's events in order, and the tests compare that
 * log, the player's state and the target texture. A start from the beginning spends its first step
 * on frame 0 at time 0, so n steps advance the video by n - 1 step lengths.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace std::string_view_literals;
using Engine::VideoPlayer;

class VideoPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Switched off before the first step, so a test starts playback with Play() unless it
        // turns this on itself.
        player.playOnAwake = false;
        player.targetTexture = texture;
        player.prepareCompleted.Connect([this](VideoPlayer&) { events.push_back("prepared"); });
        player.started.Connect([this](VideoPlayer&) { events.push_back("started"); });
        player.loopPointReached.Connect([this](VideoPlayer&) { events.push_back("loop"); });
        player.errorReceived.Connect([this](VideoPlayer&, const std::string& message) {
            events.push_back("error");
            errors.push_back(message);
        });
        engine.Step(0.1);
    }

    // Write a header file in the data folder and return its path.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path file = engine.DataFolder() / name;
        // Binary mode keeps the bytes as given, which the container data needs. The temporary
        // stream closes at the end of this statement, so the file is complete when the path is
        // returned.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    Engine::TestEngine engine;
    Engine::GameObject& screen = engine.CreateObject("Screen");
    VideoPlayer& player = screen.AddComponent<VideoPlayer>();
    std::shared_ptr<Engine::RenderTexture> texture = std::make_shared<Engine::RenderTexture>(8, 8);
    std::vector<std::string> events;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PrepareThenPlayShowsFramesAndStopsAtTheEnd)
{
    player.SetUrl(Write("ad.txt", "duration=1.0\nfps=10\ncolor=255,128,0\n"));
    player.Prepare();
    // Prepare is a request: the result arrives with the next step.
    EXPECT_FALSE(player.isPrepared());
    engine.Step(0.1);
    EXPECT_TRUE(player.isPrepared());
    // 1.0 s at 10 frames a second; no frame is shown yet, hence the frame of -1 below.
    EXPECT_EQ(player.frameCount(), 10u);
    EXPECT_EQ(player.length(), 1.0);
    EXPECT_EQ(player.frame(), -1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared"}));

    player.Play();
    EXPECT_TRUE(player.isPlaying());
    engine.Step(0.1);  // the first frame
    EXPECT_EQ(player.frame(), 0);
    EXPECT_EQ(texture->GetPixel(3, 3), Engine::Color32(255, 128, 0, 255));
    // 0.125 has an exact binary form, so four steps make exactly 0.5 s and eight exactly 1.0 s.
    // Frame 0.5 * 10 = 5 shows here; at the end the player stays on the last frame, 9, and raises
    // the loop point though it does not loop.
    engine.StepFrames(4, 0.125);  // 0.5 s in
    EXPECT_EQ(player.frame(), 5);
    EXPECT_NEAR(player.time(), 0.5, 1e-9);
    engine.StepFrames(4, 0.125);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(player.frame(), 9);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "loop"}));

    player.Play();  // over from the start
    engine.Step(0.1);
    EXPECT_EQ(player.frame(), 0);
    EXPECT_EQ(events.back(), "started");
}

TEST_F(VideoPlayerTest, LoopingRaisesTheLoopPointEachTimeAndGoesOn)
{
    player.isLooping = true;
    player.SetUrl("file://" + Write("loop.txt", "duration=0.45\nfps=25\n"));
    player.Play();  // prepares first
    engine.Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    // Time 1.2 - 2 * 0.45 = 0.3 s remains in the third round, and 0.3 * 25 = 7.5 rounds down to
    // frame 7.
    engine.StepFrames(12, 0.1);  // 1.2 s: twice past the end
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 2);
    EXPECT_NEAR(player.time(), 0.3, 1e-6);
    EXPECT_EQ(player.frame(), 7);

    // Real time drives the video: a paused game clock does not hold it.
    Engine::Time::timeScale = 0.0;
    engine.Step(0.1);
    EXPECT_NEAR(player.time(), 0.4, 1e-6);
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopForgets)
{
    player.SetUrl(Write("ad.txt", "duration=2\nfps=15\n"));
    player.Play();
    // The first step shows frame 0, the other three make 0.3 s, and 0.3 * 15 = 4.5 rounds down to
    // 4.
    engine.StepFrames(4, 0.1);
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(player.frame(), 4);  // 0.3 s at 15 frames a second
    player.Play();
    // Going on after a pause adds time at once, with no extra step for a first frame: 0.4 * 15 =
    // 6. It does not raise started again either.
    engine.Step(0.1);
    EXPECT_EQ(player.frame(), 6);
    player.Stop();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.frame(), -1);
    EXPECT_EQ(player.time(), 0.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 1);
}

TEST_F(VideoPlayerTest, PlaysByItselfWhenGivenAnAddress)
{
    player.playOnAwake = true;
    player.SetUrl(Write("ad.txt", "duration=1\n"));
    engine.Step(0.1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_EQ(player.frameRate(), 30.0f);  // the default
    EXPECT_EQ(player.frameCount(), 30u);
}

// A small MP4 file: its "ftyp" box and an empty "mdat".
constexpr std::string_view kMp4File =
    "\0\0\0\x18"
    "ftypisom\0\0\x02\0isommp41\0\0\0\x08mdat"sv;
// The start of a WebM file: the EBML magic and a header element.
constexpr std::string_view kWebmFile = "\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01webm"sv;

struct ContainerCase {
    const char* name;
    // A view with its own length, because the bytes contain zeros at which a C string would end.
    std::string_view bytes;
};

class VideoPlayerContainerTest : public VideoPlayerTest, public testing::WithParamInterface<ContainerCase> {};

TEST_P(VideoPlayerContainerTest, PlaysForTheSetSecondsWithAPlaceholderFrame)
{
    player.containerSeconds = 2.0;
    player.SetUrl(Write("ad.bin", std::string(GetParam().bytes)));
    player.Play();
    engine.Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_EQ(player.length(), 2.0);
    EXPECT_EQ(player.frameCount(), 60u);
    const Engine::Color32 placeholder = texture->GetPixel(4, 4);
    EXPECT_EQ(placeholder.a, 255);
    EXPECT_NE(placeholder, Engine::Color32(0, 0, 0, 255));
    engine.StepFrames(19, 0.1);  // 1.9 s in
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 0);
    // Two steps, to 2.1 s, so that rounding in the sum of 0.1 steps cannot leave the video just
    // short of its end.
    engine.StepFrames(2, 0.1);
    EXPECT_EQ(events.back(), "loop");
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(texture->GetPixel(0, 7), placeholder);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoPlayerContainerTest,
                         testing::Values(ContainerCase{"Mp4", kMp4File}, ContainerCase{"WebM", kWebmFile}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoPlayerTest, AContainerPlaysSixSecondsUnlessSetOtherwise)
{
    player.SetUrl(Write("ad.mp4", std::string(kMp4File)));
    player.Play();
    engine.StepFrames(60, 0.1);  // 5.9 s of video after the first frame
    EXPECT_TRUE(player.isPlaying());
    engine.StepFrames(2, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "loop"}));
}

TEST_F(VideoPlayerTest, TwoContainersShowDifferentPlaceholders)
{
    player.SetUrl(Write("a.mp4", std::string(kMp4File)));
    player.Play();
    engine.Step(0.1);
    // Copied before the second video draws into the same texture; a video that drew nothing would
    // leave this colour and fail the comparison.
    const Engine::Color32 first = texture->GetPixel(0, 0);
    player.SetUrl(Write("b.webm", std::string(kWebmFile)));
    player.Play();
    engine.Step(0.1);
    EXPECT_NE(texture->GetPixel(0, 0), first);
}

TEST_F(VideoPlayerTest, AnInactiveObjectHoldsTheVideoWhereItStands)
{
    player.playOnAwake = true;
    player.containerSeconds = 1.0;
    player.SetUrl(Write("ad.mp4", std::string(kMp4File)));
    engine.StepFrames(5, 0.1);  // 0.4 s in
    screen.SetActive(false);
    // 2 s pass, twice the length of the video, so a clock that kept running would show as a loop
    // event.
    engine.StepFrames(20, 0.1);
    EXPECT_NEAR(player.time(), 0.4, 1e-9);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 0);

    screen.SetActive(true);
    engine.StepFrames(5, 0.1);
    EXPECT_NEAR(player.time(), 0.9, 1e-9);
    EXPECT_EQ(std::count(events.begin(), events.end(), "started"), 1);  // went on, not over
    engine.StepFrames(2, 0.1);
    EXPECT_EQ(events.back(), "loop");
}

TEST_F(VideoPlayerTest, AnAddressGivenWhileTheObjectIsInactiveFillsTheFirstFrameAndWaits)
{
    Engine::GameObject& hidden = engine.CreateObject("Hidden", false);
    // Its playOnAwake stays at the default and the test makes no Play call, so the end counted
    // after activation shows that the player starts by itself.
    VideoPlayer& held = hidden.AddComponent<VideoPlayer>();
    held.targetTexture = texture;
    held.containerSeconds = 1.0;
    int ends = 0;
    held.loopPointReached.Connect([&ends](VideoPlayer&) { ++ends; });
    held.SetUrl(Write("ad.mp4", std::string(kMp4File)));
    // 3 s go by, yet the picture is filled and the time stays 0: loading goes on while inactive,
    // playback does not.
    engine.StepFrames(30, 0.1);
    EXPECT_TRUE(held.isPrepared());
    EXPECT_EQ(held.frame(), 0);
    EXPECT_NE(texture->GetPixel(2, 2), Engine::Color32());
    EXPECT_EQ(held.time(), 0.0);
    EXPECT_EQ(ends, 0);

    hidden.SetActive(true);
    engine.StepFrames(11, 0.1);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, DisablingThePlayerStopsIt)
{
    player.SetUrl(Write("ad.mp4", std::string(kMp4File)));
    player.Play();
    engine.StepFrames(5, 0.1);
    // Disabling the component acts like Stop, at once and without a step, whereas an inactive
    // object merely holds the video.
    player.enabled = false;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.frame(), -1);
    player.enabled = true;
    // 7 s is longer than the six-second default, so a player that had restarted would have raised
    // loop by now.
    engine.StepFrames(70, 0.1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 0);  // a player without playOnAwake waits for Play
}

struct ErrorCase {
    const char* name;
    std::string_view file;  // written when there is no url
    const char* url;        // used as given when not null
    const char* message;
};

class VideoPlayerErrorTest : public VideoPlayerTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(VideoPlayerErrorTest, RaisesTheErrorAndLogsItOnce)
{
    const ErrorCase& row = GetParam();
    // The message quotes the address as it was passed, so file rows expect the path that Write
    // returned.
    const std::string url = row.url != nullptr ? std::string(row.url) : Write("video.txt", std::string(row.file));
    player.SetUrl(url);
    player.Play();
    engine.Step(0.1);
    const std::string expected = "VideoPlayer cannot play '" + url + "': " + row.message;
    EXPECT_EQ(events, (std::vector<std::string>{"error"}));
    EXPECT_EQ(errors, (std::vector<std::string>{expected}));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, expected)) << engine.Log().Dump();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    // Further steps must not try again and raise the error a second time.
    engine.StepFrames(3, 0.1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(texture->GetPixel(0, 0), Engine::Color32());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoPlayerErrorTest,
    testing::Values(
        ErrorCase{"MissingFile", {}, "/nonexistent/ad.mp4", "there is no such file"},
        ErrorCase{"Https",
                  {},
                  "https://cdn.example.invalid/ad.mp4",
                  "network addresses are not played (the stand-in player reads local files only)"},
        ErrorCase{"OtherScheme", {}, "rtsp://camera/feed", "the scheme \"rtsp\" is not supported"},
        ErrorCase{"NoDuration", "fps=30\n", nullptr, "the header is malformed: it has no duration"},
        ErrorCase{"ZeroDuration", "duration=0\n", nullptr,
                  "the header is malformed: the duration on line 1 is not a number of seconds above 0"},
        ErrorCase{"NotKeyValue", "duration=1\nnot a header line\n", nullptr,
                  "the header is malformed: line 2 is not \"key=value\""},
        ErrorCase{"BadColor", "duration=1\ncolor=255,0\n", nullptr,
                  "the header is malformed: the color on line 2 is not \"r,g,b\" with 0..255 each"},
        ErrorCase{"Empty", "", nullptr, "the file is empty"},
        // An MP4 cut before its "ftyp" box type: binary, so not a header either.
        ErrorCase{"BrokenMp4",
                  "\0\0\0\x18"
                  "fty"sv,
                  nullptr, "it is not a video this player can read (neither an MP4 or WebM file nor a video header)"},
        ErrorCase{"FtypAtTheStart", "ftypisom\0\0\x02\0"sv, nullptr,
                  "it is not a video this player can read (neither an MP4 or WebM file nor a video header)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
