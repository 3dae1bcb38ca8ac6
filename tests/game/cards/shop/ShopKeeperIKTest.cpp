/*
 * Checks how the shopkeeper's gaze turns to a target, through the look-at weight and position its
 * animator ends up with. LookAt() names the target, and each stepped frame runs the animator's IK
 * pass, where the weight rises and the look point moves closer. The two progress separately: the
 * weight climbs by a fixed amount, while the point covers a share of the distance left. All
 * expected numbers depend on the frame length of 0.05 s.
 */
#include "game/cards/shop/ShopKeeperIK.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ShopKeeperIK;

// A shopkeeper whose animator runs an IK pass each frame; frames of 0.05 s.
class ShopKeeper : public testing::Test {
protected:
    ShopKeeper()
    {
        auto controller = std::make_shared<Engine::AnimatorController>("ShopKeeper");
        controller->AddState("Idle", 1.0f, true);
        // The look-at values are applied in the IK pass, which runs only for a layer that has it
        // switched on.
        controller->GetLayer(0).iKPass = true;
        body.AddComponent<Engine::Animator>().runtimeAnimatorController = controller;
        keeper = &body.AddComponent<ShopKeeperIK>();
        // The targets lie on opposite sides and at different heights, so a change of target shows
        // in both x and y.
        shelf.transform().SetPosition({4, 0, 2});
        other.transform().SetPosition({-4, 2, 2});
        engine.StepFrames(2, kFrame);
    }

    Engine::Animator& Animator() { return *body.GetComponent<Engine::Animator>(); }

    // At this length the weight gains 0.1 per frame, so full weight takes ten frames, or half a
    // second.
    static constexpr double kFrame = 0.05;
    Engine::TestEngine engine;
    Engine::GameObject& body = engine.CreateObject("ShopKeeper");
    Engine::GameObject& shelf = engine.CreateObject("Shelf");
    Engine::GameObject& other = engine.CreateObject("Other");
    ShopKeeperIK* keeper = nullptr;
};

TEST_F(ShopKeeper, LooksNowhereUntilTold)
{
    EXPECT_EQ(ShopKeeperIK::instance.Get(), keeper);
    EXPECT_EQ(keeper->animator.Get(), &Animator());
    // LookAt() was not called, so two frames of IK leave the weight at zero.
    EXPECT_EQ(Animator().lookAtWeight(), 0.0f);
}

TEST_F(ShopKeeper, TheFirstLookRisesToFullWeightInHalfASecondAndTheNextOnlyMovesThePoint)
{
    keeper->LookAt(shelf.transform());
    std::vector<float> weights;
    for (int i = 0; i < 6; ++i) {
        engine.Step(kFrame);
        weights.push_back(Animator().lookAtWeight());
    }
    const std::vector<float> rising{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    for (std::size_t i = 0; i < rising.size(); ++i)
        EXPECT_NEAR(weights[i], rising[i], 1e-5f) << i;
    // Each step closes a tenth of the way to one unit above the shelf: after n steps, 1 - 0.9^n of it.
    EXPECT_NEAR(Animator().lookAtPosition().x, 4 * (1 - std::pow(0.9f, 6.0f)), 1e-4f);
    // The target height is 0 + 1 = 1. After six steps 0.9^6 is about 0.531, so y is near 0.469 and
    // x near 4 * 0.469 = 1.874.
    EXPECT_NEAR(Animator().lookAtPosition().y, 1 * (1 - std::pow(0.9f, 6.0f)), 1e-4f);
    // Twelve frames in total would give 1.2, so the exact 1 also shows that the weight is capped.
    engine.StepFrames(6, kFrame);
    EXPECT_EQ(Animator().lookAtWeight(), 1.0f);

    keeper->LookAt(other.transform());
    engine.Step(kFrame);
    // A second LookAt() does not restart the rise; the weight is still full one frame later.
    EXPECT_EQ(Animator().lookAtWeight(), 1.0f);
    const Engine::Vector3 before = keeper->lookPos;
    // With the step above, 101 frames leave 0.9^101, about 0.00002, of a distance of some 7 units,
    // well inside the tolerance.
    engine.StepFrames(100, kFrame);
    EXPECT_NEAR(keeper->lookPos.x, -4, 1e-3f);
    EXPECT_NEAR(keeper->lookPos.y, 3, 1e-3f);
    // One step after the change the point is still far from the new target, so it glides there and
    // does not jump.
    EXPECT_GT(before.x, -4);
}

TEST_F(ShopKeeper, WithoutAnActiveLookTheWeightIsZeroAndAPausedGameHoldsTheAim)
{
    keeper->LookAt(shelf.transform());
    engine.StepFrames(4, kFrame);
    // Four frames have brought the weight to about 0.4, so a paused frame that still advanced it
    // would be noticed.
    Engine::Time::timeScale = 0;
    const float held = Animator().lookAtWeight();
    engine.StepFrames(4, kFrame);
    EXPECT_EQ(Animator().lookAtWeight(), held);
    Engine::Time::timeScale = 1;
    // Time runs again at this point, so the zero comes from the cleared flag and not from the
    // pause.
    keeper->ikActive = false;
    engine.Step(kFrame);
    EXPECT_EQ(Animator().lookAtWeight(), 0.0f);
}

TEST_F(ShopKeeper, ATargetDestroyedMidLookLeavesTheAimWhereItWas)
{
    keeper->LookAt(shelf.transform());
    engine.StepFrames(3, kFrame);
    Engine::Destroy(shelf);
    engine.Step(kFrame);
    // Read one step after the target was destroyed; the exact comparison below allows no drift at
    // all in the next three frames.
    const Engine::Vector3 held = Animator().lookAtPosition();
    engine.StepFrames(3, kFrame);
    EXPECT_EQ(Animator().lookAtPosition(), held);
}

}  // namespace
