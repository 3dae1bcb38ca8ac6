/*
 * Checks that the default impression target asks the ad's impression address up to three times and
 * stops at the first success. The scripted server supplies the answers, and the warnings in the
 * engine's log tell how many attempts failed. Failed attempts end in a false result, not an error,
 * and an ad without an impression address gives false with no request at all.
 */
#include "monetization/crosspromo/DefaultImpressionTarget.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"

namespace {

using CrossPromoTests::Await;
using Engine::LogType;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DefaultImpressionTarget;
using Servers::HttpReply;

// Attempts are numbered from 1 in the log, so the first failure reads "attempt 1 of 3".
std::string AttemptWarning(int attempt)
{
    return "[cp] Can't execute impression request on attempt " + std::to_string(attempt) + " of 3.";
}

// One row of the attempts table. A row may list fewer statuses than requests: {500} alone stands
// for a server that fails all three times.
struct AttemptsCase {
    const char* name;
    std::vector<int> statuses;  // the server's answers in turn
    bool reported;
    int requests;  // also the failed attempts before a success, plus one
};

class DefaultImpressionTargetTest : public CrossPromoTests::CrossPromoTest,
                                    public testing::WithParamInterface<AttemptsCase> {
protected:
    DefaultImpressionTarget target;
};

TEST_P(DefaultImpressionTargetTest, TriesThreeTimesInARow)
{
    std::vector<HttpReply> replies;
    for (int status : GetParam().statuses)
        replies.push_back(HttpReply::Text(status, "impression"));
    server.Script("/impression", replies);

    const auto outcome = Await(engine, target.ExecuteImpression(AdUnit::Banner, Ad("/click", "/impression?c=1")));
    EXPECT_EQ(outcome.value, std::optional<bool>(GetParam().reported));
    EXPECT_EQ(server.RequestsTo("/impression").size(), static_cast<std::size_t>(GetParam().requests));
    // A reported impression ends with one good request, the rest failed: {503, 404, 200} makes 3
    // requests and 2 warnings. An unreported one failed on each of its 3 requests, so it leaves 3
    // warnings.
    const int failed = GetParam().reported ? GetParam().requests - 1 : GetParam().requests;
    std::vector<std::string> warnings;
    for (int attempt = 1; attempt <= failed; ++attempt)
        warnings.push_back(AttemptWarning(attempt));
    EXPECT_EQ(engine.Log().Messages(LogType::Warning), warnings) << engine.Log().Dump();
}

// Status 201 counts as success like 200, while a 301 without a usable answer behind it is retried
// like a server error.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultImpressionTargetTest,
                         testing::Values(AttemptsCase{"FirstAnswers", {200}, true, 1},
                                         AttemptsCase{"CreatedCounts", {201}, true, 1},
                                         AttemptsCase{"SecondAnswers", {500, 200}, true, 2},
                                         AttemptsCase{"ThirdAnswers", {503, 404, 200}, true, 3},
                                         AttemptsCase{"ServerErrorThreeTimes", {500}, false, 3},
                                         AttemptsCase{"RedirectElsewhere", {301}, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultImpressionTargetTest, AdWithoutAnImpressionAddressGoesToTheNextTargetAtOnce)
{
    // The task is already complete on return, so the caller can move on without stepping the
    // engine.
    const auto task = target.ExecuteImpression(AdUnit::Rewarded, Ad("/click"));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(DefaultImpressionTargetTest, UnreachableServerIsThreeFailedAttempts)
{
    // The address has to be taken before Stop, so that the failure comes from the connection and
    // not from a missing address.
    const std::string impression = server.Url("/impression");
    server.Stop();
    const auto outcome = Await(engine, target.ExecuteImpression(AdUnit::Interstitial, Ad("/click", impression)));
    EXPECT_EQ(outcome.value, std::optional<bool>(false));
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              (std::vector<std::string>{AttemptWarning(1), AttemptWarning(2), AttemptWarning(3)}));
}

}  // namespace
