/*
 * Checks the pose that a zoomed card is held at: where it stands in a camera's view, which way it
 * faces, which layers taps test, and the optional animator. Each test gets a fresh engine and
 * camera from the fixture, and Create builds the pose from that camera, so the camera must be
 * placed before the call.
 */
#include "game/foundation/motion/ZoomPose.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::ZoomPose;

class ZoomPoseTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& cameraObject = engine.CreateObject("Camera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
};

TEST_F(ZoomPoseTest, NamesTheLayersTapsAreCastAgainst)
{
    ZoomPose::NameLayers();
    // A mask holds one bit per layer number, so two named layers give the OR of two shifted ones.
    EXPECT_EQ(Engine::LayerMask::GetMask({"Card", "Binder"}),
              (1 << ZoomPose::kCardLayer) | (1 << ZoomPose::kBinderLayer));
}

TEST_F(ZoomPoseTest, PoseStandsInTheMiddleOfTheViewFacingTheCamera)
{
    // An off-origin, tilted camera makes a pose built along the world axes fail.
    cameraObject.transform().SetPosition(Vector3(4, 5, -6));
    cameraObject.transform().SetEulerAngles(Vector3(30, 45, 0));
    Engine::Transform& pose = ZoomPose::Create(camera);

    const Vector3 onScreen = camera.WorldToScreenPoint(pose.position());
    EXPECT_NEAR(onScreen.x, Engine::Screen::width() / 2.0f, 0.01f);
    EXPECT_NEAR(onScreen.y, Engine::Screen::height() / 2.0f, 0.01f);
    // The z of a screen point is the depth along the camera's view, not a pixel value.
    EXPECT_NEAR(onScreen.z, ZoomPose::kDistance, 1e-4f);
    // A card's face is its -z side: under the pose it looks back along the camera's view.
    const Vector3 facing = pose.forward() * -1.0f;
    EXPECT_NEAR(Vector3::Dot(facing, cameraObject.transform().forward()), -1.0f, 1e-5f);
    ASSERT_EQ(pose.childCount(), 1);
    EXPECT_EQ(pose.GetChild(0)->position(), pose.position());
    EXPECT_EQ(pose.gameObject().GetComponent<Engine::Animator>(), nullptr);
}

TEST_F(ZoomPoseTest, AnimatorPlaysZoomOnItsTriggerThenIdles)
{
    Engine::Animator* animator = ZoomPose::Create(camera, true).gameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The first frame brings the animator into its starting state, before the trigger is set.
    engine.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->SetTrigger("Zoom");
    engine.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Zoom"));
    engine.StepFrames(100);  // 1.67 s
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
