/*
 * Checks how a click on an ad is carried out: which address gets opened, whether the click address
 * is requested from the server, and what the returned task holds. The engine records opened
 * addresses and a scripted server records requests, so each test compares both sides after one
 * ExecuteClick call. Without an alternative address the click address itself is opened and nothing
 * is requested. With one, the alternative is opened and the click address is requested so that the
 * click counts.
 */
#include "monetization/crosspromo/DefaultClickTarget.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"

namespace {

using CrossPromoTests::Await;
using Engine::LogType;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DefaultClickTarget;
using Servers::HttpReply;

class DefaultClickTargetTest : public CrossPromoTests::CrossPromoTest {
protected:
    DefaultClickTarget target;
};

TEST_F(DefaultClickTargetTest, OpensTheClickAddressWithoutRequestingIt)
{
    // With no alternative address there is no answer to wait for, so the task is complete on
    // return and is read without Await.
    const auto task = target.ExecuteClick(AdUnit::Banner, Ad("https://tidebound.example/get?src=ad"));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(engine.Urls().Urls(), std::vector<std::string>{"https://tidebound.example/get?src=ad"});
    EXPECT_EQ(server.RequestCount(), 0u);

    // An empty click address gives false at once instead of an error.
    const auto none = target.ExecuteClick(AdUnit::Banner, Ad(""));
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
}

TEST_F(DefaultClickTargetTest, AlternativeAddressIsOpenedAndTheClickStillCounted)
{
    // The click address answers with a redirect, so a request arriving at /counted proves that the
    // redirect was followed and not merely received.
    server.Script("/click", HttpReply::Redirect(server.Url("/counted"), 302));
    server.Script("/counted", HttpReply::Text(200, "counted"));
    const auto task = target.ExecuteClick(AdUnit::Rewarded, Ad("/click?ad=7", "", "market://details?id=pkg"));
    // Checked ahead of Await, because afterwards the order of opening and counting could no longer
    // be seen.
    EXPECT_EQ(engine.Urls().Urls(), std::vector<std::string>{"market://details?id=pkg"});  // before the answer
    EXPECT_FALSE(task.IsCompleted());

    const auto outcome = Await(engine, task);
    EXPECT_EQ(outcome.value, std::optional<bool>(true));
    ASSERT_EQ(server.RequestsTo("/click").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/click")[0].query, "ad=7");
    EXPECT_EQ(server.RequestsTo("/counted").size(), 1u);  // the count follows redirects
}

struct RefusedCase {
    const char* name;
    const char* click;
    const char* alternative;
    const char* scheme;  // as the warning names it
};

class DefaultClickTargetRefusalTest : public DefaultClickTargetTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(DefaultClickTargetRefusalTest, ServerAddressThatMayNotOpenIsRefusedByItsScheme)
{
    // When the third argument is set, its scheme is the one judged: "/click" with an "intent:"
    // alternative is refused as 'intent', and the count is not sent either.
    const auto outcome =
        Await(engine, target.ExecuteClick(AdUnit::Interstitial, Ad(GetParam().click, "", GetParam().alternative)));
    EXPECT_EQ(outcome.value, std::optional<bool>(false));
    EXPECT_TRUE(engine.Urls().Urls().empty());
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{std::string("[cp] Click address not opened: the scheme '") + GetParam().scheme +
                                       "' is not allowed."});
}

// "FILE:" is expected back as 'file', so the warning names the scheme in lower case whatever the
// ad wrote.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultClickTargetRefusalTest,
    testing::Values(RefusedCase{"Javascript", "javascript:alert(document.cookie)", "", "javascript"},
                    RefusedCase{"Intent", "intent://details?id=pkg#Intent;scheme=market;end", "", "intent"},
                    RefusedCase{"File", "FILE:///data/data/com.drosk.Gildmoor/databases/a.db", "", "file"},
                    RefusedCase{"Relative", "store/apps/details?id=pkg", "", "(no scheme)"},
                    RefusedCase{"AlternativeIntent", "/click", "intent://details?id=pkg#Intent;end", "intent"},
                    RefusedCase{"AlternativeContent", "/click", "content://com.drosk.Gildmoor.files/a", "content"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultClickTargetTest, UnusableClickAddressFailsBeforeAnythingIsOpened)
{
    // The alternative could be opened on its own, so the empty list of opened addresses shows that
    // the click address is checked first.
    const auto outcome = Await(
        engine, target.ExecuteClick(AdUnit::Banner, Ad("ftp://127.0.0.1/click", "", "https://tidebound.example/")));
    EXPECT_FALSE(outcome.value.has_value());
    ASSERT_TRUE(outcome.error.has_value());
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(outcome.error->rfind("HttpRequestException: ", 0), 0u) << *outcome.error;
    EXPECT_TRUE(engine.Urls().Urls().empty());
}

TEST_F(DefaultClickTargetTest, CountWithoutAnAnswerFailsAfterTheAlternativeOpened)
{
    // Build the full address while the server still runs; after Stop it is well formed but nobody
    // answers it.
    const std::string click = server.Url("/click");
    server.Stop();
    const auto outcome =
        Await(engine, target.ExecuteClick(AdUnit::Banner, Ad(click, "", "https://tidebound.example/")));
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->rfind("HttpRequestException: ", 0), 0u) << *outcome.error;
    // Unlike the unusable address above, a count that fails on the way does not keep the
    // alternative from opening.
    EXPECT_EQ(engine.Urls().Urls(), std::vector<std::string>{"https://tidebound.example/"});
}

}  // namespace
