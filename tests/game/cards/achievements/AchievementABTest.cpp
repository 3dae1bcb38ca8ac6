/*
 * Checks, once with the switch on and once off, that the governor sets its objects' active state
 * from the `useAchievements` parameter.
 */
#include "game/cards/achievements/AchievementAB.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/game/cards/CardsWorld.h"

namespace {

struct SwitchCase {
    const char* name;
    bool useAchievements;
};

class AchievementABTest : public testing::TestWithParam<SwitchCase> {
protected:
    GameTests::CardsWorld world;
};

TEST_P(AchievementABTest, TheGovernedObjectsFollowTheRemoteSwitch)
{
    world.SetSwitch("useAchievements", GetParam().useAchievements);
    // Both objects start in the opposite state to the one expected, so a governor that did nothing
    // would fail either case.
    Engine::GameObject& button = world.engine.CreateObject("AchievementButton", !GetParam().useAchievements);
    Engine::GameObject& banner = world.engine.CreateObject("AchievementNotifications", !GetParam().useAchievements);
    auto& governor = world.engine.CreateObject("AchievementAB").AddComponent<Game::AchievementAB>();
    governor.objectsRequiredActive = {button, banner};
    // The object list is filled before this frame, since the governor has nothing to act on until
    // then.
    world.engine.Step();
    EXPECT_EQ(button.activeSelf(), GetParam().useAchievements);
    EXPECT_EQ(banner.activeSelf(), GetParam().useAchievements);
}

INSTANTIATE_TEST_SUITE_P(Cases, AchievementABTest, testing::Values(SwitchCase{"On", true}, SwitchCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
