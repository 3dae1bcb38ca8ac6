#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunSummary.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonUtility.h"
#include "engine/math/Color32.h"
#include "engine/runtime/NumberText.h"
#include "engine/world/Texture2D.h"
#include "game/cards/database/CardDatabase.h"
#include "tests/e2e/program/ProgramProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using E2e::ProcessResult;
using E2e::RunProcess;

constexpr const char* kProgram = CARDHAUL_PROGRAM;

// The shares of a picture's pixels in the pack shop's colours: its wall, the shelves' panels and the buy button.
struct ShopColours {
    double wall = 0;
    double shelves = 0;
    double buyButton = 0;
    double banner = 0;
};

bool Near(const Engine::Color32& pixel, int r, int g, int b)
{
    constexpr int kTolerance = 4;
    return std::abs(pixel.r - r) <= kTolerance && std::abs(pixel.g - g) <= kTolerance &&
           std::abs(pixel.b - b) <= kTolerance;
}

// The inner panels of the seven shelves, Starter first, the premium pack last.
constexpr int kShelfPanels[7][3] = {{158, 209, 163}, {224, 179, 133}, {209, 214, 224}, {235, 158, 173},
                                    {158, 184, 240}, {184, 235, 242}, {242, 204, 92}};

// A decoded picture: its pixels, bottom row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;

    // Return the pixels of the rows from `fromTop` to `toTop`, fractions of the height counted from the top.
    [[nodiscard]] std::vector<Engine::Color32> Band(double fromTop, double toTop) const
    {
        std::vector<Engine::Color32> band;
        for (int y = static_cast<int>(height * (1 - toTop)); y < static_cast<int>(height * (1 - fromTop)); ++y) {
            const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            band.insert(band.end(), row, row + width);
        }
        return band;
    }
};

// Decode the PNG at `path` (an empty picture when it is not a PNG).
Picture Decode(const std::filesystem::path& path)
{
    Engine::TestEngine engine;
    const std::string bytes = Engine::Slurp(path);
    Engine::Texture2D picture(1, 1);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!picture.LoadImage({data, bytes.size()})) return {};
    return {picture.width(), picture.height(), picture.GetPixels32()};
}

// Decode the PNG at `path` into its pixels (none when it is not a PNG).
std::vector<Engine::Color32> Pixels(const std::filesystem::path& path)
{
    return Decode(path).pixels;
}

// Return the share of `pixels` that are a card's light face (its cream and the white behind the picture).
double LightShare(const std::vector<Engine::Color32>& pixels)
{
    if (pixels.empty()) return 0;
    const auto light = std::count_if(pixels.begin(), pixels.end(),
                                     [](const auto& pixel) { return pixel.r > 215 && pixel.g > 210 && pixel.b > 190; });
    return static_cast<double>(light) / static_cast<double>(pixels.size());
}

// Return the share of `pixels` near the colour (r, g, b); 0 for no pixels.
double Share(const std::vector<Engine::Color32>& pixels, int r, int g, int b)
{
    if (pixels.empty()) return 0;
    const auto near =
        std::count_if(pixels.begin(), pixels.end(), [&](const auto& pixel) { return Near(pixel, r, g, b); });
    return static_cast<double>(near) / static_cast<double>(pixels.size());
}

// Measure the picture at `path` (an empty measure when it is not a PNG).
ShopColours Measure(const std::filesystem::path& path)
{
    const std::vector<Engine::Color32> pixels = Pixels(path);
    ShopColours shares;
    shares.wall = Share(pixels, 92, 61, 46);  // the wall's boards (0.36, 0.24, 0.18)
    for (const auto& panel : kShelfPanels)
        shares.shelves += Share(pixels, panel[0], panel[1], panel[2]);
    shares.buyButton = Share(pixels, 68, 96, 53);  // its green (0.22, 0.66, 0.3), greyed: no shelf chosen
    shares.banner = Share(pixels, 35, 33, 42);     // the mediated banner's strip (0.12, 0.12, 0.16) over the floor
    return shares;
}

// The picture shows the pack shop: its wall, seven shelves on it and the buy button below them, and the mediated
// banner along the bottom edge, which the studio layer shows once the ads have started; in the window its strip
// covers the lower half of the buy button.
void ExpectShopCanvas(const std::filesystem::path& path)
{
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const ShopColours shares = Measure(path);
    EXPECT_GT(shares.wall, 0.25) << path;
    EXPECT_GT(shares.shelves, 0.08) << path;
    EXPECT_GT(shares.buyButton, 0.006) << path;
    EXPECT_GT(shares.banner, 0.02) << path;
}

bool Says(const ProcessResult& result, const std::string& line)
{
    return result.out.find(line) != std::string::npos;
}

// The summary counts no error; the framework's start-up lines that this system logs by design are counted apart.
bool NoErrorLogged(const ProcessResult& result)
{
    return Says(result, "cardhaul: errors logged: 0\n") || Says(result, "cardhaul: errors logged: 0 (besides ");
}

// Return the summary line that starts with `start` ("cardhaul: money after each round: "), or "" when there is none.
std::string Line(const ProcessResult& result, const std::string& start)
{
    const std::size_t at = result.out.find(start);
    if (at == std::string::npos) return "";
    return result.out.substr(at, result.out.find('\n', at) - at);
}

// What a data folder holds, read from its preference store the way the game stores it.
struct Stored {
    std::string money;  // the balance's text
    std::string cards;  // the saved collection's text
    int level = 0;      // levels completed: each round completes two
    int dailyRewardDay = 0;
    int dayOneClaimed = 0;
    std::string nextSpin;  // the next free spin: local ticks as text
    std::string handSkin;  // the hand skin worn
    bool ftueComplete = false;

    // Return the saved collection as the program's summary tells it apart.
    [[nodiscard]] App::RunSummary::Collection Held() const
    {
        return App::RunSummary::CollectionOf(Engine::JsonUtility::FromJson<Game::CardDatabase::SavedCardList>(cards));
    }

    // Return the collection as the program's summary shows it: "6 cards #0a1b2c3d".
    [[nodiscard]] std::string Collection() const
    {
        const App::RunSummary::Collection held = Held();
        char digest[16];
        std::snprintf(digest, sizeof digest, "%08x", static_cast<unsigned>(held.digest));
        return std::to_string(held.cards) + " cards #" + digest;
    }
};

Stored ReadStore(const std::filesystem::path& dataFolder)
{
    Engine::TestEngineOptions options;
    options.filePreferences = true;
    options.dataFolder = dataFolder;
    Engine::TestEngine engine(options);
    using Engine::PlayerPrefs;
    return {PlayerPrefs::GetString("money"),
            PlayerPrefs::GetString("SavedCards"),
            PlayerPrefs::GetInt("Level"),
            PlayerPrefs::GetInt("dailyRewardDay"),
            PlayerPrefs::GetInt("reward.1.claimed"),
            PlayerPrefs::GetString("next_spin"),
            PlayerPrefs::GetString("HAND_ActiveSkin", "hand_basic"),
            PlayerPrefs::GetInt("isFTUEComplete") == 1};
}

class ProgramTest : public testing::Test {
protected:
    // The run played one round `where` ("headless", "in a window") with its taps going `taps` and its drags `drags`
    // (unchecked when empty), logged no error and left a picture of the shop.
    void ExpectOneRound(const ProcessResult& result, const std::string& where, const std::string& taps,
                        const std::string& drags) const
    {
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_TRUE(Says(result, "cardhaul: playing " + where)) << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: scenes visited: Launch -> Game -> ShopGame -> TradingGame -> ShopGame\n"))
            << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: rounds played: 1\n")) << result.out;
        EXPECT_TRUE(NoErrorLogged(result)) << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: frame logic time: median ")) << result.out;
        if (!taps.empty()) EXPECT_TRUE(Says(result, "cardhaul: taps: " + taps + "\n")) << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: drags: " + drags + "\n")) << result.out;
        ExpectShopCanvas(Screenshot());
    }

    // Run the program with `options` in a window under Xvfb.
    static ProcessResult RunUnderXvfb(const std::vector<std::string>& options)
    {
        // Under AddressSanitizer the display's system libraries (D-Bus, opened by SDL's video start, and the Mesa
        // driver, unloaded before the leak check can name it) leave one-time allocations at exit: leaks are checked on
        // the headless runs, which are the same program without them.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string sanitizer = std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0";
        std::vector<std::string> command{"xvfb-run", "-a", kProgram};
        command.insert(command.end(), options.begin(), options.end());
        return RunProcess(command, {"SDL_AUDIODRIVER=dummy", sanitizer});
    }
    // The run played its round, showed the asked interstitial and rewarded video, whose pages the player closed (the
    // rewarded one after its countdown), logged no error and tapped as `taps` says.
    static void ExpectHouseAdsClosed(const ProcessResult& result, const std::string& taps)
    {
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_TRUE(Says(result, "cardhaul: rounds played: 1\n")) << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: house interstitial: shown, closed\n")) << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: house rewarded video: shown, reward earned\n")) << result.out;
        EXPECT_TRUE(NoErrorLogged(result)) << result.out;
        EXPECT_TRUE(Says(result, "cardhaul: taps: " + taps + "\n")) << result.out;
    }

    [[nodiscard]] std::string DataDir(const std::string& name = "data") const
    {
        return (folder.Path() / name).string();
    }
    [[nodiscard]] std::filesystem::path Screenshot() const { return folder.Path() / "last.png"; }

    Engine::TempDir folder;
};

TEST_F(ProgramTest, HeadlessAutoplayPlaysARoundAndWritesThePictureOfTheShop)
{
    const ProcessResult result = RunProcess(
        {kProgram, "--headless", "--autoplay", "1", "--data-dir", DataDir(), "--screenshot", Screenshot().string()});
    // Twenty-two taps: the round's eight (the shelf, its buy button, the booster's select, the viewer's continue, the
    // table's REQUEST and ACCEPT as the first trade's prompts ask, the collect, and the daily reward's collect, which
    // opens at the shop's return after the first trade), the fortune wheel's six (the overlay's button, the free spin,
    // the claim, the extra spin for the video that the mediation network has ready by then, the simulated ad's close
    // once its countdown ran out, and the extra spin's claim), and the skin shop's eight after the round (its button,
    // the tiles up to the first skin the player can pay for: the worn one, the gold one it cannot pay yet, the one for
    // videos, the onboarding one; its price, SELECT and Close). Seven drags: the one that tears the pack open, the
    // five swipes through the cards and the card dragged onto the table.
    ExpectOneRound(result, "headless", "0 through the window's event queue, 22 through the input injector",
                   "0 through the window's event queue, 7 through the input injector");
}

TEST_F(ProgramTest, WindowUnderXvfbPlaysTheRoundThroughTheWindowsEventQueue)
{
    if (!E2e::OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window path is not tested here";
    const ProcessResult result =
        RunUnderXvfb({"--autoplay", "1", "--data-dir", DataDir(), "--screenshot", Screenshot().string()});
    // The first start in a window shows the privacy notice, which the player accepts, then the twenty-two taps and
    // the seven drags of the run above. A window runs on the wall clock: on a busy machine a tap can land while a
    // screen is still coming in, and the player taps again, as a person would; so the window gets at least those
    // twenty-three.
    ExpectOneRound(result, "in a window", "", "7 through the window's event queue, 0 through the input injector");
    std::smatch taps;
    ASSERT_TRUE(std::regex_search(result.out, taps,
                                  std::regex("cardhaul: taps: ([0-9]+) through the window's event queue, 0 through "
                                             "the input injector\n")))
        << result.out;
    EXPECT_GE(std::stoi(taps[1].str()), 23) << result.out;
}

// Asked for, a house interstitial and then a house rewarded video open over the round as soon as they are ready; the
// scripted player closes the interstitial at once and the rewarded page once its countdown has run, which earns the
// reward, and then plays on: two taps more than the run without them.
TEST_F(ProgramTest, HeadlessAutoplayClosesTheHouseAdsItIsShown)
{
    ExpectHouseAdsClosed(RunProcess({kProgram, "--headless", "--autoplay", "1", "--house-ad", "interstitial",
                                     "--house-ad", "rewarded", "--data-dir", DataDir()}),
                         "0 through the window's event queue, 24 through the input injector");
}

TEST_F(ProgramTest, WindowUnderXvfbShowsTheHouseAdsAndThePlayerClosesThem)
{
    if (!E2e::OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the window path is not tested here";
    const ProcessResult result = RunUnderXvfb(
        {"--autoplay", "1", "--house-ad", "interstitial", "--house-ad", "rewarded", "--data-dir", DataDir()});
    EXPECT_TRUE(Says(result, "cardhaul: playing in a window")) << result.out;
    // The run's twenty-three taps in a window and the two pages' close buttons.
    ExpectHouseAdsClosed(result, "25 through the window's event queue, 0 through the input injector");
}

// Nobody closes the page here: the last frame is the web view's placeholder over the game, its creative's screen
// covering most of the picture.
TEST_F(ProgramTest, AHouseAdPageIsDrawnOverTheGame)
{
    const ProcessResult result = RunProcess({kProgram, "--headless", "--house-ad", "rewarded", "--seconds", "15",
                                             "--data-dir", DataDir(), "--screenshot", Screenshot().string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(Says(result, "cardhaul: house rewarded video: shown\n")) << result.out;
    EXPECT_TRUE(NoErrorLogged(result)) << result.out;
    EXPECT_GT(Share(Pixels(Screenshot()), 46, 56, 82), 0.4) << result.out;  // the creative's screen (0.18, 0.22, 0.32)
}

// Three whole rounds: the first trade as its prompts ask, then two trades the player works out at the table (how many
// taps those take is the dealer's to decide); the summary shows what the player holds after each round.
TEST_F(ProgramTest, HeadlessAutoplayPlaysThreeRoundsWithoutAnError)
{
    const ProcessResult result = RunProcess({kProgram, "--headless", "--autoplay", "3", "--data-dir", DataDir()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(Says(result,
                     "cardhaul: scenes visited: Launch -> Game -> ShopGame -> TradingGame -> ShopGame -> "
                     "TradingGame -> ShopGame -> TradingGame -> ShopGame\n"))
        << result.out;
    EXPECT_TRUE(Says(result, "cardhaul: rounds played: 3\n")) << result.out;
    EXPECT_TRUE(NoErrorLogged(result)) << result.out;
    EXPECT_TRUE(std::regex_search(result.out, std::regex("cardhaul: money after each round: [0-9]+, [0-9]+, [0-9]+\n")))
        << result.out;
    // The mediated ads' paid impressions reach the loopback impression server at the first attempt (the log goes to
    // the standard error).
    EXPECT_NE(result.err.find("AdImpressionTracker :: SendingImpressionData :: OK\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("AdImpressionTracker :: SendingImpressionData :: Upload failed"), std::string::npos)
        << result.err;
}

// Mid-pack, the picture is the card viewer's: its backdrop around a revealed card, whose face is mostly light (the
// face's cream and the white behind the picture), under the pack's progress bar.
TEST_F(ProgramTest, AScreenshotDuringTheViewerShowsARevealedCard)
{
    // Headless, a second of the run is 60 frames, whatever the load: the viewer is on screen from about 6 s to 9 s.
    // The seed fixes which card is revealed, and so how light the picture is.
    const ProcessResult result = RunProcess({kProgram, "--headless", "--autoplay", "1", "--seed", "7", "--seconds", "8",
                                             "--data-dir", DataDir(), "--screenshot", Screenshot().string()});
    EXPECT_TRUE(Says(result, "cardhaul: rounds played: 0\n")) << result.out;
    EXPECT_TRUE(NoErrorLogged(result)) << result.out;
    const std::vector<Engine::Color32> pixels = Pixels(Screenshot());
    ASSERT_FALSE(pixels.empty()) << result.out;
    EXPECT_GT(LightShare(pixels), 0.1) << result.out;
    EXPECT_GT(Share(pixels, 28, 41, 51), 0.3) << result.out;      // the viewer's backdrop (0.11, 0.16, 0.2)
    EXPECT_GT(Share(pixels, 242, 191, 51), 0.005) << result.out;  // the bar's fill (0.95, 0.75, 0.2)
}

// During the first trade, the picture is the trade table's: the green cloth over most of the screen, the player's
// hand face up low on it (light faces low on the screen, far more than at the top), and the dealer's red card backs
// in the upper half.
TEST_F(ProgramTest, AScreenshotDuringTheTradeShowsTheTableWithBothHands)
{
    // Headless, a second of the run is 60 frames: the trade table is on screen from about 18 s to 28 s. The seed
    // fixes the pack, and with it the hand: two cards are left in it then.
    const ProcessResult result = RunProcess({kProgram, "--headless", "--autoplay", "1", "--seed", "7", "--seconds",
                                             "23", "--data-dir", DataDir(), "--screenshot", Screenshot().string()});
    EXPECT_TRUE(NoErrorLogged(result)) << result.out;
    EXPECT_TRUE(Says(result, "cardhaul: scenes visited: Launch -> Game -> ShopGame -> TradingGame\n")) << result.out;
    const Picture picture = Decode(Screenshot());
    ASSERT_FALSE(picture.pixels.empty()) << result.out;
    EXPECT_GT(Share(picture.pixels, 28, 102, 61), 0.3) << result.out;  // the cloth (0.11, 0.4, 0.24)
    const double handFaces = LightShare(picture.Band(0.72, 0.92));
    EXPECT_GT(handFaces, 0.02) << result.out;
    EXPECT_GT(handFaces, 5 * LightShare(picture.Band(0.0, 0.2))) << result.out;
    EXPECT_GT(Share(picture.Band(0.0, 0.5), 140, 31, 36), 0.005) << result.out;  // the backs (0.55, 0.12, 0.14)
}

// Twenty rounds from a fresh data folder with a seed: on the way the daily reward (collected at the first return to
// the shop), the fortune wheel's free spin, and after the last round the skin shop, where the only skin that much
// money buys is the onboarding one, for all of it. A second run beside it plays the very same.
TEST_F(ProgramTest, TwentySeededRoundsWithTheDailyRewardTheWheelAndASkinPlayTheSameTwice)
{
    const auto play = [this](const std::string& data) {
        return RunProcess({kProgram, "--headless", "--autoplay", "20", "--seed", "7", "--data-dir", DataDir(data)});
    };
    std::future<ProcessResult> second = std::async(std::launch::async, play, "second");
    const ProcessResult first = play("first");
    const ProcessResult other = second.get();
    for (const ProcessResult* result : {&first, &other}) {
        ASSERT_EQ(result->exitCode, 0) << result->out << result->err;
        EXPECT_TRUE(Says(*result, "cardhaul: rounds played: 20\n")) << result->out;
        EXPECT_TRUE(NoErrorLogged(*result)) << result->out;
    }
    for (const char* line :
         {"cardhaul: scenes visited: ", "cardhaul: saved at start: ", "cardhaul: money after each round: ",
          "cardhaul: collection after each round: ", "cardhaul: at exit: "}) {
        EXPECT_NE(Line(first, line), "") << first.out;
        EXPECT_EQ(Line(first, line), Line(other, line));
    }
    EXPECT_TRUE(Says(first, "cardhaul: saved at start: money 10, 0 cards #")) << first.out;
    EXPECT_TRUE(std::regex_search(first.out, std::regex("cardhaul: money after each round: ([0-9]+, ){19}[0-9]+\n")))
        << first.out;
    EXPECT_TRUE(std::regex_search(first.out, std::regex("cardhaul: collection after each round: ([0-9]+ cards "
                                                        "#[0-9a-f]{8}, ){19}[0-9]+ cards #[0-9a-f]{8}\n")))
        << first.out;

    const Stored stored = ReadStore(DataDir("first"));
    EXPECT_EQ(stored.dailyRewardDay, 2);  // day 1 collected, once
    EXPECT_EQ(stored.dayOneClaimed, 1);
    // The free spin was claimed during the run: the next one comes 4 hours after it.
    std::int64_t nextSpin = 0;
    const auto [end, error] =
        std::from_chars(stored.nextSpin.data(), stored.nextSpin.data() + stored.nextSpin.size(), nextSpin);
    ASSERT_TRUE(error == std::errc() && end == stored.nextSpin.data() + stored.nextSpin.size()) << stored.nextSpin;
    constexpr std::int64_t kFourHoursTicks = 144'000'000'000;
    EXPECT_GT(nextSpin, Engine::Clock::LocalTicks());
    EXPECT_LE(nextSpin, Engine::Clock::LocalTicks() + kFourHoursTicks);
    EXPECT_EQ(stored.handSkin, "hand_starter");  // bought and worn
    EXPECT_EQ(Line(first, "cardhaul: at exit: "), "cardhaul: at exit: money 0, " + stored.Collection());
    EXPECT_EQ(stored.level, 40);
}

// A run killed while it plays (as a crash or a power cut ends it) and started again on its data folder goes on from
// what was saved: the money and the collection the game starts with are those stored, and it plays its rounds on.
TEST_F(ProgramTest, ARunKilledWhileItPlaysGoesOnFromWhatWasSaved)
{
    const ProcessResult killed = E2e::RunProcessUntil(
        {kProgram, "--headless", "--autoplay", "20", "--seed", "7", "--data-dir", DataDir()},
        [](const ProcessResult& soFar) { return soFar.err.find("Autoplay: round 3 played\n") != std::string::npos; });
    ASSERT_EQ(killed.signal, SIGKILL) << killed.out << killed.err;
    const Stored saved = ReadStore(DataDir());
    EXPECT_TRUE(saved.ftueComplete);
    EXPECT_GE(saved.level, 6);
    const std::optional<double> money = Engine::NumberText::TryParseDouble(saved.money);
    ASSERT_TRUE(money.has_value()) << saved.money;

    const ProcessResult restarted =
        RunProcess({kProgram, "--headless", "--autoplay", "2", "--seed", "7", "--data-dir", DataDir()});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.out << restarted.err;
    EXPECT_TRUE(NoErrorLogged(restarted)) << restarted.out;
    EXPECT_EQ(Line(restarted, "cardhaul: saved at start: "),
              "cardhaul: saved at start: money " + std::to_string(std::llround(*money)) + ", " + saved.Collection());
    EXPECT_TRUE(
        Says(restarted,
             "cardhaul: scenes visited: Launch -> Game -> ShopGame -> TradingGame -> ShopGame -> TradingGame -> "
             "ShopGame\n"))
        << restarted.out;
    EXPECT_TRUE(Says(restarted, "cardhaul: rounds played: 2\n")) << restarted.out;
    // Two more rounds on top of the saved ones, and the collection only grew.
    const Stored after = ReadStore(DataDir());
    EXPECT_EQ(after.level, saved.level + 4);
    EXPECT_GE(after.Held().cards, saved.Held().cards);
}

TEST_F(ProgramTest, SecondsStopTheRunAfterThatMuchGameTime)
{
    const ProcessResult result = RunProcess({kProgram, "--headless", "--seconds", "1", "--data-dir", DataDir()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(Says(result, "cardhaul: scenes visited: Launch\n")) << result.out;  // the launch takes 2.3 s
    EXPECT_TRUE(Says(result, "cardhaul: rounds played: 0\n")) << result.out;
}

TEST_F(ProgramTest, UnusableDataFolderExitsWithAClearMessage)
{
    const std::filesystem::path file = folder.Path() / "a-file";
    std::ofstream(file) << "not a folder";
    const ProcessResult result = RunProcess({kProgram, "--headless", "--autoplay", "1", "--data-dir", file.string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err.rfind("cardhaul: cannot use the data folder '" + file.string() + "': ", 0), 0u) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

TEST_F(ProgramTest, WrongOptionExitsWithAClearMessage)
{
    const ProcessResult result = RunProcess({kProgram, "--autoplay", "many", "--data-dir", DataDir()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "cardhaul: --autoplay needs a number of rounds from 1 to 100000, not 'many'\n");
    EXPECT_FALSE(std::filesystem::exists(DataDir()));  // nothing was started
}

}  // namespace
