/*
 * Checks where a click leads when the target requests the click address and opens a URL according
 * to the answer. A test scripts the server's reply, runs the click to its end and compares three
 * things: the returned flag, the URLs opened and the number of requests. A true flag means the
 * target dealt with the click; false leaves it to the next target. The remaining tests cover a
 * configured store host, ads the target does not take and a server that gives no answer.
 */
#include "monetization/crosspromo/RedirectAndOpenStoreClickTarget.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"

namespace {

using CrossPromoTests::Await;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::RedirectAndOpenStoreClickTarget;
using Servers::HttpReply;

constexpr const char* kClickAddress = "{click}";  // stands for the click address in the expected URLs

struct RedirectCase {
    const char* name;
    int status;
    const char* location;  // null: no "Location" header
    const char* opened;    // null: nothing opened (the next target decides)
};

class RedirectAndOpenStoreClickTargetTest : public CrossPromoTests::CrossPromoTest,
                                            public testing::WithParamInterface<RedirectCase> {
protected:
    // The target is initialized before each test, so a configuration written inside a test body
    // comes too late for this instance.
    void SetUp() override { target.Initialize(); }

    RedirectAndOpenStoreClickTarget target;
};

TEST_P(RedirectAndOpenStoreClickTargetTest, OpensWhereTheClickAddressLeads)
{
    HttpReply reply = HttpReply::Text(GetParam().status, "click");
    // A null leaves the header out altogether, so that row tests a missing header and not an empty
    // one.
    if (GetParam().location != nullptr) reply.headers.emplace_back("Location", GetParam().location);
    server.Script("/click", reply);
    const std::string click = server.Url("/click?ad=7");

    const auto outcome = Await(engine, target.ExecuteClick(AdUnit::Interstitial, Ad(click)));
    std::vector<std::string> opened;
    // The click address holds the server's address, which is known only at run time, so the rows
    // use a placeholder that is swapped here. The `std::string` makes the comparison go by text
    // and not by pointer.
    if (GetParam().opened != nullptr)
        opened.push_back(GetParam().opened == std::string(kClickAddress) ? click : GetParam().opened);
    EXPECT_EQ(outcome.value, std::optional<bool>(GetParam().opened != nullptr));
    // The list is empty when the row expects nothing, so this one comparison also catches an
    // unwanted or a second opening.
    EXPECT_EQ(engine.Urls().Urls(), opened);
    EXPECT_EQ(server.RequestCount(), 1u);  // one step, never followed by the client
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning) + engine.Log().Count(Engine::LogType::Error), 0u)
        << engine.Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedirectAndOpenStoreClickTargetTest,
    testing::Values(
        RedirectCase{"FoundToStorePage", 302, "https://play.google.com/store/apps/details?id=pkg",
                     "market://details?id=pkg"},
        RedirectCase{"FoundToStorePageInCapitals", 302, "https://PLAY.Google.COM/store/apps/details?id=pkg&hl=de",
                     "market://details?id=pkg&hl=de"},
        RedirectCase{"FoundToWebPage", 302, "https://tidebound.example/get?src=ad",
                     "https://tidebound.example/get?src=ad"},
        RedirectCase{"FoundToLookAlikeHost", 302, "https://play.google.com.evil.example/store/apps/details?id=pkg",
                     "https://play.google.com.evil.example/store/apps/details?id=pkg"},
        RedirectCase{"FoundToStoreHostAsUser", 302, "https://play.google.com@evil.example/details?id=pkg",
                     "https://play.google.com@evil.example/details?id=pkg"},
        RedirectCase{"OkOpensTheClickAddress", 200, nullptr, kClickAddress},
        RedirectCase{"ServerErrorOpensTheClickAddress", 500, nullptr, kClickAddress},
        RedirectCase{"MovedIsNotFollowed", 301, "https://play.google.com/store/apps/details?id=pkg", kClickAddress},
        RedirectCase{"TemporaryRedirectIsNotFollowed", 307, "https://play.google.com/store/apps/details?id=pkg",
                     kClickAddress},
        RedirectCase{"FoundToIntent", 302, "intent://details?id=pkg#Intent;scheme=market;package=com.evil;end",
                     nullptr},
        RedirectCase{"FoundToIntentOnStoreHost", 302, "intent://play.google.com/store/apps/details?id=pkg#Intent;end",
                     nullptr},
        RedirectCase{"FoundToJavascript", 302, "javascript:alert(document.cookie)", nullptr},
        RedirectCase{"FoundToFile", 302, "file:///data/data/com.drosk.Gildmoor/shared_prefs/a.xml", nullptr},
        RedirectCase{"FoundToContent", 302, "content://com.drosk.Gildmoor.files/a", nullptr},
        RedirectCase{"FoundToRelativeAddress", 302, "/store/apps/details?id=pkg", nullptr},
        RedirectCase{"FoundWithoutLocation", 302, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RedirectAndOpenStoreClickTargetTest, ClickAddressOnTheStoreHostOpensTheStoreApp)
{
    // The loopback server stands for the store's web host here.
    WriteConfig(R"({"storeWebHost":"127.0.0.1"})");
    // A fresh target is needed, because the fixture's own was initialized before this
    // configuration was written.
    RedirectAndOpenStoreClickTarget configured;
    configured.Initialize();
    server.Script("/store/apps/details", HttpReply::Text(200, "store page"));

    const auto outcome =
        Await(engine, configured.ExecuteClick(AdUnit::Banner, Ad("/store/apps/details?id=com.drosk.Tidebound")));
    EXPECT_EQ(outcome.value, std::optional<bool>(true));
    // In the table a plain 200 opens the click address unchanged. Here the same status leads to
    // the store app, because the click address is itself on the configured store host; the package
    // id is carried over in the query.
    EXPECT_EQ(engine.Urls().Urls(), std::vector<std::string>{"market://details?id=com.drosk.Tidebound"});
}

TEST_F(RedirectAndOpenStoreClickTargetTest, AdsWithAnAlternativeAddressOrNoClickAddressAreNotItsOwn)
{
    const auto alternative = target.ExecuteClick(AdUnit::Banner, Ad("/click", "", "https://tidebound.example/"));
    // No frame has run yet, so the task must be complete on return. Checking that first also keeps
    // the next line from reading the result of an unfinished task.
    ASSERT_TRUE(alternative.IsCompleted());
    EXPECT_FALSE(alternative.Result());
    const auto none = target.ExecuteClick(AdUnit::Banner, Ad(""));
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
    // The target has to turn these ads down before any request goes out; otherwise the click would
    // be reported to the server by a target that does not handle it.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(engine.Urls().Urls().empty());
}

TEST_F(RedirectAndOpenStoreClickTargetTest, RequestWithoutAnAnswerFallsThroughSilently)
{
    const std::string click = server.Url("/click");
    // The address is taken before the stop, so the request goes to a place that no longer answers.
    // This differs from a 500, which is an answer and opens the click address: here nothing opens,
    // and the false result passes the click on.
    server.Stop();
    const auto outcome = Await(engine, target.ExecuteClick(AdUnit::Rewarded, Ad(click)));
    EXPECT_EQ(outcome.value, std::optional<bool>(false));
    EXPECT_TRUE(engine.Urls().Urls().empty());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning) + engine.Log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
