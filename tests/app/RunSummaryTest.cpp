/*
 * Exercises the report of a run: a RunSummary gathers log entries, frame times, rounds, money and
 * card collections, and Text turns them into lines starting with "cardhaul:". Log counting works
 * between Attach and Detach, while the Note and Set calls need no engine. The static helpers are
 * tested apart: recognising expected start lines, hashing text, reducing a collection to a count
 * and a digest, and picking percentiles. Report lines are searched for as substrings, with
 * neighbouring lines joined where their order matters.
 */
#include "app/RunSummary.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/LogEntry.h"
#include "engine/LogType.h"
#include "game/cards/database/CardDatabase.h"
#include "tests/support/TestEngine.h"

namespace {

using App::RunSummary;

struct LineCase {
    const char* name;
    Engine::LogType type;
    // An owned string, since several rows build their message at run time with TypeNotFound.
    std::string message;
    bool expected;
};

class RunSummaryLineTest : public testing::TestWithParam<LineCase> {};

// Builds the complete line for one type name. The match is on the whole text, so a changed word
// here would turn the expected rows into ordinary errors.
std::string TypeNotFound(const std::string& type)
{
    return "The reflected type " + type +
           " was not found in Assembly. This might have happened because of namespace change. Please verify your "
           "'Services Facade Config'";
}

TEST_P(RunSummaryLineTest, OnlyTheFrameworksDocumentedStartLinesAreExpected)
{
    EXPECT_EQ(RunSummary::IsExpectedStartLine({GetParam().type, GetParam().message, "", 0}), GetParam().expected);
}

// The type name decides: the absent store and test plugins are expected, the assets service is
// not. A single "!" after a known line makes it count as an error again, and the same text logged
// as an exception is not excused.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunSummaryLineTest,
    testing::Values(
        LineCase{"AbsentStore", Engine::LogType::Error, TypeNotFound("Halvern.Store.StoreService"), true},
        LineCase{"AbsentPlugins", Engine::LogType::Error, TypeNotFound("Halvern.TestPlugins.TestPluginsService"), true},
        LineCase{"AConfiguredTypeMissing", Engine::LogType::Error, TypeNotFound("Halvern.Assets.AssetsService"), false},
        LineCase{"LanguageFallback", Engine::LogType::Error,
                 "There's no language with identifier: 'Unknown' in the Localization Config Node.", true},
        LineCase{"SomethingAfterTheLine", Engine::LogType::Error, TypeNotFound("Halvern.Store.StoreService") + "!",
                 false},
        LineCase{"AnyOtherError", Engine::LogType::Error, "Autoplay: no button", false},
        LineCase{"AsAnException", Engine::LogType::Exception, TypeNotFound("Halvern.Store.StoreService"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunSummary, CountsErrorsScenesAndFrames)
{
    Engine::TestEngine engine;
    RunSummary summary;
    // Messages are counted from here until Detach, so the error logged after the run must leave
    // the totals unchanged.
    summary.Attach();
    Engine::Debug::LogError(TypeNotFound("Halvern.UI.UIService"));
    Engine::Debug::LogError("a fault");
    Engine::Debug::LogWarning("only a warning");
    // Each BeginFrame and EndFrame pair encloses one engine step and adds one time, giving three
    // entries for three passes.
    for (int i = 0; i < 3; ++i) {
        summary.BeginFrame();
        engine.Step();
        summary.EndFrame();
    }
    summary.SetRounds(2);
    summary.Detach();
    Engine::Debug::LogError("after the run");
    // Two errors arrive while attached. The missing UI service is an expected start line and goes
    // into its own counter, leaving one real error; the warning enters neither count.
    EXPECT_EQ(summary.ErrorsLogged(), 1);
    EXPECT_EQ(summary.ExpectedStartLines(), 1);
    EXPECT_EQ(summary.FrameLogicSeconds().size(), 3u);
    const std::string text = summary.Text();
    EXPECT_NE(text.find("cardhaul: rounds played: 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("cardhaul: errors logged: 1 (besides 1 expected lines of the framework's start)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" over 3 frames\n"), std::string::npos) << text;
}

TEST(RunSummary, ShowsTheMoneyAfterEachRoundOnlyOnceARoundEnded)
{
    RunSummary summary;
    EXPECT_EQ(summary.Text().find("money"), std::string::npos);
    // The amounts fall and rise to show that they are printed as noted, in call order, neither
    // sorted nor added up.
    summary.NoteMoney(25);
    summary.NoteMoney(7);
    summary.NoteMoney(1250);
    summary.SetRounds(3);
    const std::string text = summary.Text();
    EXPECT_NE(text.find("cardhaul: rounds played: 3\ncardhaul: money after each round: 25, 7, 1250\n"),
              std::string::npos)
        << text;
}

TEST(RunSummary, ShowsWhatThePlayerHeldAtTheStartAfterEachRoundAndAtExit)
{
    RunSummary summary;
    // An empty collection: zero cards, with the digest that hashing an empty text yields.
    summary.NoteStart({10, {0, 0x811c9dc5}});
    summary.NoteMoney(163);
    summary.NoteCollection({6, 0x0a1b2c3d});
    summary.NoteMoney(188);
    // A short digest shows the padding: 0xf00 must print as #00000f00, always eight digits.
    // Collections are noted once per round, alongside the money.
    summary.NoteCollection({11, 0xf00});
    summary.NoteExit({0, {11, 0xf00}});
    summary.SetRounds(2);
    const std::string text = summary.Text();
    // The start line stands directly before the rounds. The later search joins money, collection
    // and exit lines in the same way, so a line slipped between them would fail the test. Money of
    // 0 at exit is still printed.
    EXPECT_NE(text.find("cardhaul: saved at start: money 10, 0 cards #811c9dc5\ncardhaul: rounds played: 2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("cardhaul: money after each round: 163, 188\n"
                        "cardhaul: collection after each round: 6 cards #0a1b2c3d, 11 cards #00000f00\n"
                        "cardhaul: at exit: money 0, 11 cards #00000f00\n"),
              std::string::npos)
        << text;
}

// The published FNV-1a test values: a run's digest is the same wherever it runs.
TEST(RunSummary, DigestIsThirtyTwoBitFnv1a)
{
    EXPECT_EQ(RunSummary::Digest(""), 0x811c9dc5u);
    EXPECT_EQ(RunSummary::Digest("a"), 0xe40c292cu);
    EXPECT_EQ(RunSummary::Digest("foobar"), 0xbf9cf968u);
}

// Two saved cards, as a collection is stored.
Game::CardDatabase::SavedCardList TwoCards()
{
    // Builds a new list on each call, so a change made to one list's cards does not carry over
    // into the next comparison.
    Game::CardDatabase::SavedCardList saved;
    saved.list = {{"Embercub"}, {"Ripplet"}};
    saved.list[0].instance->packetID = "Starter";
    saved.list[1].instance->packetID = "Starter";
    return saved;
}

TEST(RunSummary, ACollectionIsToldApartByWhichCardsItHoldsNotByTheirPowers)
{
    const RunSummary::Collection plain = RunSummary::CollectionOf(TwoCards());
    EXPECT_EQ(plain.cards, 2u);
    Game::CardDatabase::SavedCardList shown = TwoCards();
    shown.list[1].instance->power = 7;  // a card view rolls the power anew
    shown.list[1].instance->savedValue = 12;
    EXPECT_EQ(RunSummary::CollectionOf(shown).digest, plain.digest);
    // Each change is made alone on a new list and must alter the digest. The last one swaps the
    // two cards, so the digest depends on their order too, not just on which cards are present.
    for (const auto& change : std::vector<std::function<void(Game::CardDatabase::SavedCardList&)>>{
             [](auto& cards) { cards.list[1].instance->isShiny = true; },
             [](auto& cards) { cards.list[1].instance->isFirstEdition = true; },
             [](auto& cards) { cards.list[1].instance->valueRarity = 2; },
             [](auto& cards) { cards.list[1].cardName = "Embercub"; },
             [](auto& cards) { std::swap(cards.list[0], cards.list[1]); }}) {
        Game::CardDatabase::SavedCardList other = TwoCards();
        change(other);
        EXPECT_NE(RunSummary::CollectionOf(other).digest, plain.digest);
    }
}

TEST(RunSummary, PercentilesByNearestRank)
{
    std::vector<double> times;
    // Filled from 100 down to 1, so the function has to order the values itself. Rank 0.5 of 100
    // is the 50th smallest, 50, and 0.99 gives the 99th. One value is its own percentile, and an
    // empty list gives 0.
    for (int i = 100; i >= 1; --i)
        times.push_back(i);
    EXPECT_EQ(RunSummary::Percentile(times, 0.5), 50);
    EXPECT_EQ(RunSummary::Percentile(times, 0.99), 99);
    EXPECT_EQ(RunSummary::Percentile({7}, 0.99), 7);
    EXPECT_EQ(RunSummary::Percentile({}, 0.5), 0);
}

}  // namespace
