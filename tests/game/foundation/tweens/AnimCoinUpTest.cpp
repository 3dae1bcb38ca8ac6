/*
 * Checks the coin throw of AnimCoinUp against hand-computed numbers. A scripted random source
 * fixes the sideways speed, and fixed frames make the fall, the slowing and the removal of the
 * component exact.
 */
#include "game/foundation/tweens/AnimCoinUp.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

constexpr double kFrame = 0.125;

TEST(AnimCoinUpTest, ThrownDownAndSidewaysItTurnsUpwardPerFrameAndLivesItsTime)
{
    Engine::TestEngine engine;
    // Has to be installed before Animate, which draws its one integer at once: the velocity is
    // checked before a frame has run.
    Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{3},
                                                                       std::initializer_list<float>{}));
    Engine::GameObject& coin = engine.CreateObject("Coin");
    engine.StepFrames(2, kFrame);
    Game::AnimCoinUp& tween = coin.AddComponent<Game::AnimCoinUp>();
    tween.Animate(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(tween.velocity.x, -7 * 1.5f);  // -10 + 3
    EXPECT_FLOAT_EQ(tween.velocity.y, -30 * 1.5f);

    // Per frame of 0.125 s the velocity rises by 0.125 x 60 x 1.5 = 11.25.
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        engine.Step(kFrame);
        heights.push_back(coin.transform().localPosition().y);
    }
    // The velocity is raised before it is added: -45 + 11.25 = -33.75, then steps of -22.5, -11.25
    // and 0.
    EXPECT_EQ(heights, (std::vector<float>{-33.75f, -56.25f, -67.5f, -67.5f}));
    EXPECT_FLOAT_EQ(coin.transform().localPosition().x, -4 * 10.5f);
    EXPECT_EQ(coin.GetComponent<Game::AnimCoinUp>(), nullptr);
}

}  // namespace
