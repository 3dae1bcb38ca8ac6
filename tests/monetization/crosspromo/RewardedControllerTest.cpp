/*
 * Checks the rewarded ad's controller, above all that a close grants the reward its data calls
 * for, and does so once. The fixture subscribes to both close events before it shows the ad, and
 * writes down each event together with the reward flag as read at that moment. Tests then deliver
 * web view events by the ad's id, or hide the ad from the game, and compare that record. After a
 * close the id no longer leads to an ad, so further closes end as warnings.
 */
#include "monetization/crosspromo/RewardedController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "monetization/crosspromo/Rewarded.h"
#include "tests/monetization/crosspromo/WebViewUnitTest.h"

namespace {

using Engine::LogType;
using Halvern::CrossPromo::Rewarded;
using Halvern::CrossPromo::RewardedController;
using Strings = std::vector<std::string>;

class RewardedControllerTest : public CrossPromoTests::WebViewUnitTest<RewardedController> {
protected:
    void SetUp() override
    {
        ad = Get();
        ASSERT_NE(ad, nullptr);
        // What a subscriber of the close sees: the reward flag with each of the two events.
        ad->HiddenWithResult().Connect([this](bool granted) {
            closes.push_back("HiddenWithResult(" + std::string(granted ? "true" : "false") + ") grant " +
                             (ad->GrantReward() ? "true" : "false"));
        });
        ad->Hidden().Connect(
            [this] { closes.push_back(std::string("Hidden grant ") + (ad->GrantReward() ? "true" : "false")); });
        ad->Show();
        id = ad->Identifier();
    }

    std::shared_ptr<Rewarded> ad;
    std::string id;
    // Holds the close events in the order they were raised, so comparisons also fix that order.
    Strings closes;
};

TEST_F(RewardedControllerTest, ShowShowsThePageBeforeItListens)
{
    EXPECT_EQ(Methods(), (Strings{"ShowRewarded", "SetAdEventListener"}));
    EXPECT_EQ(CallsOf("ShowRewarded").at(0).adId, id);
    Deliver(id, "shown", "true");
    EXPECT_EQ(events, Strings{"Shown"});
    EXPECT_EQ(host.impressions, Strings{kFirstVideo});
}

// One close event as the web view sends it, and whether it should grant the reward.
struct CloseCase {
    const char* name;
    const char* eventId;
    const char* data;
    bool granted;
};

class RewardedCloseTest : public RewardedControllerTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedCloseTest, TheCloseGrantsTheRewardItsDataSays)
{
    const CloseCase& row = GetParam();
    Deliver(id, row.eventId, row.data);
    const std::string flag = row.granted ? "true" : "false";
    // For "hidden" with "True" the record is "HiddenWithResult(true) grant true", then "Hidden
    // grant true". The event with the result must come first, and both must see the same flag.
    EXPECT_EQ(closes, (Strings{"HiddenWithResult(" + flag + ") grant " + flag, "Hidden grant " + flag}));
    EXPECT_TRUE(ad->IsDisposed());
    EXPECT_EQ(controller.ActiveAdCount(), 0u);

    Deliver(id, "hidden", "true");  // a second close of either name only warns
    Deliver(id, "OnAdHidden", "true");
    // The late closes carry "true" even in the rows that granted nothing, so a reward cannot be
    // gained after the ad has ended.
    EXPECT_EQ(closes.size(), 2u);
    // Both event names are reported as 'hidden' in the log, so the two warnings are the same text.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              (Strings{"Received a 'hidden' event for rewarded which is no longer available.",
                       "Received a 'hidden' event for rewarded which is no longer available."}));
}

// Both close names follow the same rule: "True" grants, while "false", an empty text and "yes" do
// not. Data that is missing or not understood therefore never gives a reward.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedCloseTest,
                         testing::Values(CloseCase{"HiddenTrue", "hidden", "True", true},
                                         CloseCase{"OnAdHiddenTrue", "OnAdHidden", "True", true},
                                         CloseCase{"HiddenFalse", "hidden", "false", false},
                                         CloseCase{"OnAdHiddenFalse", "OnAdHidden", "false", false},
                                         CloseCase{"MissingData", "hidden", "", false},
                                         CloseCase{"Yes", "hidden", "yes", false},
                                         CloseCase{"OnAdHiddenYes", "OnAdHidden", "yes", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedControllerTest, HideFromTheGameEndsWithoutRewardAndSendsNothing)
{
    Deliver(id, "shown", "true");
    // A close from the game brings no data from the page, so it counts as unrewarded, yet it
    // raises the same two events in the same order.
    ad->Hide();
    EXPECT_EQ(closes, (Strings{"HiddenWithResult(false) grant false", "Hidden grant false"}));
    EXPECT_TRUE(ad->IsDisposed());
    EXPECT_EQ(Methods(), (Strings{"ShowRewarded", "SetAdEventListener"}));
}

TEST_F(RewardedControllerTest, ClicksRunTheClickWalkAndAnUnknownEventIsLogged)
{
    Deliver(id, "click");
    // The test holds the click walk open and completes it here; the frame after it lets the code
    // waiting on the walk run before the events are compared.
    host.walk.SetResult();
    engine.Step();
    EXPECT_EQ(events, Strings{"Clicked"});
    EXPECT_EQ(host.clicks, 1);
    // "closed" is not one of the two close names, so it is logged as an error and must not end the
    // ad or touch the reward.
    Deliver(id, "closed", "true");
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings{"[CP] Unrecognized ad event closed for rewarded with id " + id + " and data: true"});
    EXPECT_TRUE(closes.empty());
}

}  // namespace
