/*
 * Feeds command-line arguments and environment values to the option parser and checks what comes
 * back: a variant holding either the filled options or one error text. Most cases go through the
 * local Parse, which supplies a home folder so that an argument test does not fail for want of a
 * data folder. Two tables pair inputs with exact results, one for the default folder and one for
 * the error lines. The last test leaves parsing aside and checks the data folder on a real
 * temporary directory.
 */
#include "app/ProgramOptions.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using App::DataFolderEnvironment;
using App::ParseOptions;
using App::ProgramOptions;

// The first value plays XDG_DATA_HOME and the second HOME. With the first unset, parsing falls
// back to a folder below /home/ada, which is never touched on disk by parsing tests that compare
// only values.
const DataFolderEnvironment kHome{std::nullopt, "/home/ada"};

std::variant<ProgramOptions, std::string> Parse(const std::vector<std::string_view>& arguments,
                                                const DataFolderEnvironment& environment = kHome)
{
    return ParseOptions(arguments, environment);
}

TEST(ProgramOptions, EveryOptionIsTaken)
{
    // The value after --seed starts with a dash and must still be taken as a value, not as the
    // next option. The option --house-ad may be repeated, and each use adds one kind in the order
    // given.
    const auto parsed = Parse({"--headless", "--data-dir", "/tmp/d", "--seed", "-7", "--seconds", "2.5", "--screenshot",
                               "shot.png", "--autoplay", "3", "--house-ad", "rewarded", "--house-ad", "interstitial"});
    // The error text is read only when the assertion fails, which is when the variant holds a
    // string. The assertion must also come before the std::get below, which would throw on the
    // other alternative.
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed)) << std::get<std::string>(parsed);
    const ProgramOptions& options = std::get<ProgramOptions>(parsed);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, -7);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(options.autoplayRounds, 3);
    EXPECT_EQ(options.houseAds,
              (std::vector<App::HouseAdKind>{App::HouseAdKind::Rewarded, App::HouseAdKind::Interstitial}));
    EXPECT_FALSE(options.help);
}

struct FolderCase {
    // Becomes the test's name suffix, so it must be unique within the table and made of characters
    // GoogleTest accepts in a name.
    const char* name;
    DataFolderEnvironment environment;
    const char* expected;  ///< The data folder; null: the error.
};

class ProgramOptionsFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramOptionsFolderTest, DefaultDataFolderFollowsTheEnvironment)
{
    const auto parsed = Parse({}, GetParam().environment);
    // A null expectation selects the error branch, and the early return keeps the success checks
    // from running on a variant that holds a string.
    if (GetParam().expected == nullptr) {
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
        return;
    }
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed));
    EXPECT_EQ(std::get<ProgramOptions>(parsed).dataDir, GetParam().expected);
}

// XDG_DATA_HOME wins when both are set and gets just the program's folder added: /data gives
// /data/cardhaul. HOME alone gets .local/share in between.
INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramOptionsFolderTest,
    testing::Values(FolderCase{"XdgDataHome", {"/data", "/home/ada"}, "/data/cardhaul"},
                    FolderCase{"HomeOnly", {std::nullopt, "/home/ada"}, "/home/ada/.local/share/cardhaul"},
                    FolderCase{"Neither", {std::nullopt, std::nullopt}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrongCase {
    const char* name;
    // The views point into string literals, which live for the whole program, so storing them in
    // the table is sound.
    std::vector<std::string_view> arguments;
    const char* message;
};

class ProgramOptionsWrongTest : public testing::TestWithParam<WrongCase> {};

TEST_P(ProgramOptionsWrongTest, WrongOptionsGiveOneClearLine)
{
    const auto parsed = Parse(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), GetParam().message);
}

// Messages are compared in full, including the quoted value. A number must use up its whole text,
// so 12ab fails though it starts with digits, and 99999999999 gets the same line because it
// exceeds 2147483647. An empty value differs from a missing one: it is accepted as an argument and
// then refused with the option's own message.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramOptionsWrongTest,
    testing::Values(
        WrongCase{"Unknown", {"--fast"}, "unknown option '--fast' (see --help)"},
        WrongCase{"Positional", {"extra"}, "unknown option 'extra' (see --help)"},
        WrongCase{"MissingValue", {"--seed"}, "--seed needs a value"},
        WrongCase{"SeedNotANumber", {"--seed", "12ab"}, "--seed needs an integer, not '12ab'"},
        WrongCase{"SeedBeyond32Bits", {"--seed", "99999999999"}, "--seed needs an integer, not '99999999999'"},
        WrongCase{"ZeroRounds", {"--autoplay", "0"}, "--autoplay needs a number of rounds from 1 to 100000, not '0'"},
        WrongCase{"NegativeSeconds", {"--seconds", "-1"}, "--seconds needs a positive number of seconds, not '-1'"},
        WrongCase{"InfiniteSeconds", {"--seconds", "inf"}, "--seconds needs a positive number of seconds, not 'inf'"},
        WrongCase{"EmptyDataDir", {"--data-dir", ""}, "--data-dir needs a folder"},
        WrongCase{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs a file name"},
        WrongCase{
            "UnknownHouseAd", {"--house-ad", "banner"}, "--house-ad needs interstitial or rewarded, not 'banner'"},
        WrongCase{"HouseAdInCapitals",
                  {"--house-ad", "Rewarded"},
                  "--house-ad needs interstitial or rewarded, not 'Rewarded'"},
        WrongCase{"HouseAdWithoutKind", {"--house-ad"}, "--house-ad needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOptions, HelpNeedsNoDataFolder)
{
    // The same empty environment without --help gives the missing-folder error in the table above,
    // so help has to be honoured before that failure is reported.
    const auto parsed = Parse({"--help"}, {std::nullopt, std::nullopt});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed));
    EXPECT_TRUE(std::get<ProgramOptions>(parsed).help);
    EXPECT_NE(App::Usage().find("--autoplay N"), std::string::npos);
}

TEST(ProgramOptions, DataFolderIsMadeAndMustBeAWritableFolder)
{
    Engine::TempDir temp;
    // Neither a nor b exists yet, so the check has to create the missing parent as well. An empty
    // optional means success, and a value means the folder was refused.
    const std::filesystem::path fresh = temp.Path() / "a" / "b";
    EXPECT_EQ(App::CheckDataFolder(fresh), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_TRUE(std::filesystem::is_empty(fresh));  // the write probe leaves nothing behind

    const std::filesystem::path file = temp.Path() / "file";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // checks. It then stands where a folder is wanted, and no folder can be created below it
    // either.
    std::ofstream(file) << "x";
    EXPECT_TRUE(App::CheckDataFolder(file).has_value());
    EXPECT_TRUE(App::CheckDataFolder(file / "below").has_value());
}

}  // namespace
