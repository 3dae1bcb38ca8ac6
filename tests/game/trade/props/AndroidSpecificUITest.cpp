/*
 * Starts the studio framework with a set of remote values, lets SDKManager turn them into review
 * mode, then checks that an object with AndroidSpecificUI is active exactly when that mode is on.
 */
#include "game/trade/props/AndroidSpecificUI.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/foundation/studio/SDKManager.h"
#include "tests/game/foundation/StudioFramework.h"

namespace {

struct ReviewCase {
    const char* name;
    std::map<std::string, std::string> remote;
    bool shown;
};

class AndroidSpecificUITest : public testing::TestWithParam<ReviewCase> {};

// The desktop reports Android, so the element shows exactly in review mode.
TEST_P(AndroidSpecificUITest, ShowsExactlyInReviewMode)
{
    GameTests::StudioFramework framework;
    ASSERT_TRUE(framework.StartWithRemoteValues(GetParam().remote));
    framework.Engine().CreateObject("SDKManager").AddComponent<Drosk::Core::SDKManager>();
    framework.Engine().StepFrames(2);
    // Review mode has to be settled before the element is created; stopping here keeps a wrong
    // mode from looking like a fault of the element.
    ASSERT_EQ(Drosk::Core::SDKManager::reviewMode(), GetParam().shown);
    Engine::GameObject& element = framework.Engine().CreateObject("RestorePurchases");
    element.AddComponent<Game::AndroidSpecificUI>();
    framework.Engine().Step();
    EXPECT_EQ(element.activeSelf(), GetParam().shown);
}

// The empty map covers the default: with no remote value at all, review mode is off.
INSTANTIATE_TEST_SUITE_P(Cases, AndroidSpecificUITest,
                         testing::Values(ReviewCase{"ReviewMode", {{"REVIEW_MODE", "1.0"}}, true},
                                         ReviewCase{"NoReview", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
