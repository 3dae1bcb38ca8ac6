#include "app/RunSummary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/LogEntry.h"
#include "engine/LogType.h"
#include "tests/support/TestEngine.h"

namespace {

using App::RunSummary;

struct LineCase {
    const char* name;
    Engine::LogType type;
    std::string message;
    bool expected;
};

class RunSummaryLineTest : public testing::TestWithParam<LineCase> {};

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
    summary.Attach();
    Engine::Debug::LogError(TypeNotFound("Halvern.UI.UIService"));
    Engine::Debug::LogError("a fault");
    Engine::Debug::LogWarning("only a warning");
    for (int i = 0; i < 3; ++i) {
        summary.BeginFrame();
        engine.Step();
        summary.EndFrame();
    }
    summary.SetRounds(2);
    summary.Detach();
    Engine::Debug::LogError("after the run");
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
    summary.NoteMoney(25);
    summary.NoteMoney(7);
    summary.NoteMoney(1250);
    summary.SetRounds(3);
    const std::string text = summary.Text();
    EXPECT_NE(text.find("cardhaul: rounds played: 3\ncardhaul: money after each round: 25, 7, 1250\n"),
              std::string::npos)
        << text;
}

TEST(RunSummary, PercentilesByNearestRank)
{
    std::vector<double> times;
    for (int i = 100; i >= 1; --i)
        times.push_back(i);
    EXPECT_EQ(RunSummary::Percentile(times, 0.5), 50);
    EXPECT_EQ(RunSummary::Percentile(times, 0.99), 99);
    EXPECT_EQ(RunSummary::Percentile({7}, 0.99), 7);
    EXPECT_EQ(RunSummary::Percentile({}, 0.5), 0);
}

}  // namespace
