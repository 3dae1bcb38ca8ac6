/*
 * Checks how events from an ad's web page are read and routed. A table covers the flag parser, and
 * a fixture sends events through DispatchWebViewEvent with two routes whose handlers append what
 * they receive to one list. The tests then compare that list with the engine's error log: an event
 * either reaches a handler or leaves an error line.
 */
#include "monetization/crosspromo/internal/WebViewAdEvents.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::CrossPromo::internal::DispatchWebViewEvent;
using Halvern::CrossPromo::internal::ParseEventFlag;
using Halvern::CrossPromo::internal::WebViewEventRoute;

struct FlagCase {
    const char* name;
    const char* data;
    bool flag;
};

class ParseEventFlagTest : public testing::TestWithParam<FlagCase> {};

TEST_P(ParseEventFlagTest, OnlyTrueInAnyLetterCaseIsTrue)
{
    EXPECT_EQ(ParseEventFlag(GetParam().data), GetParam().flag);
}

// The whole text has to match: a leading space, one letter more or one letter less makes the flag
// false, and so does an empty text. Other common spellings of yes, such as `1`, don't count
// either.
INSTANTIATE_TEST_SUITE_P(Cases, ParseEventFlagTest,
                         testing::Values(FlagCase{"Lower", "true", true}, FlagCase{"Capitalised", "True", true},
                                         FlagCase{"Upper", "TRUE", true}, FlagCase{"Mixed", "tRuE", true},
                                         FlagCase{"False", "False", false}, FlagCase{"One", "1", false},
                                         FlagCase{"Yes", "yes", false}, FlagCase{"Empty", "", false},
                                         FlagCase{"Padded", " true", false}, FlagCase{"Longer", "truer", false},
                                         FlagCase{"Prefix", "tru", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DispatchWebViewEventTest : public testing::Test {
protected:
    // Builds the two routes anew for each call and sends one event for the unit `interstitial`
    // with the id `id-1`. The handlers capture the fixture, so what they take outlives the routes.
    void Dispatch(bool controllerSet, const std::string& eventId, const std::string& data = "d")
    {
        const std::array<WebViewEventRoute, 2> routes{
            WebViewEventRoute{"shown",
                              [this](const std::string& id, const std::string& value) {
                                  // The route's own name goes in front, so a handler called for
                                  // the wrong event shows up in the list.
                                  taken.push_back("shown " + id + " " + value);
                              }},
            WebViewEventRoute{"click",
                              [this](const std::string& id, const std::string& value) {
                                  taken.push_back("click " + id + " " + value);
                              }},
        };
        DispatchWebViewEvent("interstitial", controllerSet, routes, "id-1", eventId, data);
    }

    Engine::TestEngine engine;
    std::vector<std::string> taken;
};

TEST_F(DispatchWebViewEventTest, AnEventGoesToTheRouteOfItsNameWithIdAndData)
{
    Dispatch(true, "click", "");
    Dispatch(true, "shown", "True");
    // Empty data still reaches the handler, which leaves the trailing space in `click id-1 `.
    EXPECT_EQ(taken, (std::vector<std::string>{"click id-1 ", "shown id-1 True"}));
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(DispatchWebViewEventTest, AnUnknownEventLogsTheUnitIdAndData)
{
    Dispatch(true, "foo", "bar");
    Dispatch(true, "Shown", "true");  // names are matched byte for byte
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(
        engine.Log().Messages(Engine::LogType::Error),
        (std::vector<std::string>{"[CP] Unrecognized ad event foo for interstitial with id id-1 and data: bar",
                                  "[CP] Unrecognized ad event Shown for interstitial with id id-1 and data: true"}));
}

TEST_F(DispatchWebViewEventTest, WithoutAControllerNothingIsRouted)
{
    // The event name has a route, so only the missing controller can keep it from the handler.
    Dispatch(false, "shown", "true");
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"[CP] Interstitial event received, but the controller is not set!"});
}

}  // namespace
