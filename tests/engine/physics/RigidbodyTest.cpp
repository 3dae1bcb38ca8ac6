/*
 * Steps a physics world at a fixed 0.02 s and compares bodies with values worked out by hand: free
 * fall, force modes, drag, constraints, resting contact and bounces. The fixture supplies a ball
 * and a floor whose top is at height zero. Tests set up their objects, run one frame to wake them,
 * apply velocities or forces, and then step a known number of times. A last test simulates a pile
 * twice in separate engines and compares the states bit by bit.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;

constexpr double kStep = 0.02;  // one frame per fixed step

class RigidbodyTest : public testing::Test {
protected:
    // The returned body belongs to the engine, so the reference is good while its object lives.
    // Tests run one frame before they give it a velocity or a force.
    Rigidbody& Ball(const Vector3& at, float radius = 0.5f)
    {
        GameObject& object = engine.CreateObject("Ball");
        object.transform().SetPosition(at);
        object.AddComponent<Engine::SphereCollider>().radius = radius;
        return object.AddComponent<Rigidbody>();
    }
    // The centre is lowered by half the thickness, which keeps the top face at y = 0 for any
    // thickness. A ball of radius 0.5 therefore rests at y = 0.5 on a thin floor as on a thick
    // one.
    GameObject& Floor(float thickness = 1.0f)
    {
        GameObject& object = engine.CreateObject("Floor");
        object.transform().SetPosition({0, -thickness * 0.5f, 0});
        object.AddComponent<Engine::BoxCollider>().size = {40, thickness, 40};
        return object;
    }
    // The first frame only wakes the objects; every later 0.02 s frame runs one fixed step.
    void Steps(int n) { engine.StepFrames(n, kStep); }

    Engine::TestEngine engine;
};

TEST_F(RigidbodyTest, FallsAsSemiImplicitEuler)
{
    Rigidbody& ball = Ball({0, 100, 0});
    engine.Step(kStep);
    constexpr int kSteps = 50;
    Steps(kSteps);
    const float g = -9.81f;
    const float dt = 0.02f;
    // v(n) = n g dt and y(n) = y0 + g dt^2 n (n + 1) / 2: velocity first, then position.
    EXPECT_NEAR(ball.velocity().y, kSteps * g * dt, 1e-3f);
    EXPECT_NEAR(ball.position().y, 100.0f + g * dt * dt * kSteps * (kSteps + 1) / 2.0f, 1e-3f);
    // In numbers, 50 steps give 100 - 0.003924 * 1275 = 94.997, while the exact fall gives 95.095.
    // The gap of 0.098 comes from the step size and just fits the tolerance.
    EXPECT_NEAR(ball.position().y, 100.0f + 0.5f * g * 1.0f, 0.1f);  // near the exact fall of 1 s
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;
};

// Adds the parameter through WithParamInterface, because TestWithParam would bring in
// testing::Test a second time beside RigidbodyTest.
class ForceModeTest : public RigidbodyTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OnePushOnMassTwo)
{
    Rigidbody& ball = Ball({0, 0, 0});
    ball.mass = 2.0f;
    ball.useGravity = false;
    engine.Step(kStep);
    ball.AddForce(Vector3(4, 0, 0), GetParam().mode);
    EXPECT_EQ(ball.velocity().x, 0.0f);  // takes effect at the next step
    Steps(1);
    EXPECT_NEAR(ball.velocity().x, GetParam().expectedSpeed, 1e-5f);
    Steps(1);
    EXPECT_NEAR(ball.velocity().x, GetParam().expectedSpeed, 1e-5f);  // once only
}

// A push of 4 on a mass of 2 for 0.02 s gives 0.04, 0.08, 2 and 4. The mass divides Force and
// Impulse, and the step length scales Force and Acceleration.
INSTANTIATE_TEST_SUITE_P(Cases, ForceModeTest,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2 * 0.02f},
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * 0.02f},
                                         ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2},
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, DragScalesVelocityEachStep)
{
    Rigidbody& ball = Ball({0, 0, 0});
    ball.useGravity = false;
    ball.drag = 1.0f;
    engine.Step(kStep);
    ball.SetVelocity({10, 0, 0});
    Steps(2);
    // Each step divides by 1 + drag * dt, giving 9.6117 after two. Multiplying by 1 - drag * dt
    // would give 9.604, which the tolerance tells apart.
    EXPECT_NEAR(ball.velocity().x, 10.0f / (1.02f * 1.02f), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityForcesAndHits)
{
    Rigidbody& block = engine.CreateObject("Block").AddComponent<Rigidbody>();
    block.gameObject().AddComponent<Engine::BoxCollider>();
    block.isKinematic = true;
    Rigidbody& ball = Ball({0, 3, 0});
    engine.Step(kStep);
    block.AddForce(Vector3(100, 0, 0), ForceMode::Impulse);
    // Three seconds are enough for the ball to drop and settle. The block is then compared without
    // tolerance, so neither the impulse nor the landing may shift it at all.
    Steps(150);
    EXPECT_EQ(block.position(), Vector3(0, 0, 0));
    EXPECT_NEAR(ball.position().y, 1.0f, 0.02f);  // resting on the block's top
}

TEST_F(RigidbodyTest, KinematicMovePushesDynamicBody)
{
    Floor();
    Rigidbody& ball = Ball({0, 0.5f, 0});
    Rigidbody& pusher = engine.CreateObject("Pusher").AddComponent<Rigidbody>();
    pusher.gameObject().AddComponent<Engine::BoxCollider>();
    pusher.isKinematic = true;
    pusher.transform().SetPosition({-2, 0.5f, 0});
    engine.Step(kStep);
    // Each target is 0.03 further and is followed by one step, a steady 1.5 units per second that
    // ends at -2 + 3 = 1.
    for (int i = 1; i <= 100; ++i) {
        pusher.MovePosition(Vector3(-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-4f);
    // With the pusher at 1 its face is at 1.5, so a touching ball of radius 0.5 is centred at 2;
    // 0.1 is left as slack.
    EXPECT_GT(ball.position().x, 1.9f);  // at least touching the pusher's front face
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes)
{
    Rigidbody& ball = Ball({0, 10, 0});
    ball.constraints = Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezeRotation;
    engine.Step(kStep);
    ball.AddForce(Vector3(5, 0, 5), ForceMode::VelocityChange);
    ball.AddTorque(Vector3(3, 3, 3), ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(ball.position().x, 0.0f);
    // The free z axis moves 5 * 0.02 * 10 = 1, which shows that the same push was taken and that
    // only x was held back.
    EXPECT_NEAR(ball.position().z, 1.0f, 1e-4f);
    EXPECT_LT(ball.position().y, 9.9f);
    EXPECT_EQ(ball.velocity().x, 0.0f);
    EXPECT_EQ(ball.angularVelocity(), Vector3(0, 0, 0));
    EXPECT_EQ(ball.rotation(), Engine::Quaternion::identity);
}

struct DropCase {
    const char* name;
    // Given as a positive number; the test negates it.
    float downSpeed;  // metres per second at release
    float floorThickness;
};

class DropTest : public RigidbodyTest, public testing::WithParamInterface<DropCase> {};

// At 100 units per second the ball covers 2 units in a step, more than its own diameter and the
// 0.05 floor together. Looking at overlaps at the end of a step alone could miss the contact.
TEST_P(DropTest, BallComesToRestOnFloor)
{
    Floor(GetParam().floorThickness);
    Rigidbody& ball = Ball({0, 3, 0});
    engine.Step(kStep);
    ball.SetVelocity({0, -GetParam().downSpeed, 0});
    Steps(150);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.01f);
    EXPECT_LT(ball.velocity().magnitude(), 0.01f);
    EXPECT_TRUE(ball.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Cases, DropTest,
                         testing::Values(DropCase{"Gentle", 0.0f, 1.0f}, DropCase{"FastOnThinFloor", 40.0f, 0.1f},
                                         DropCase{"VeryFastOnThinFloor", 100.0f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, BoxAndCapsuleSettleOnFloor)
{
    Floor();
    Rigidbody& box = engine.CreateObject("Box").AddComponent<Rigidbody>();
    box.gameObject().AddComponent<Engine::BoxCollider>();
    box.transform().SetPosition({0, 2, 0});
    box.transform().SetRotation(Engine::Quaternion::Euler(0, 30, 0));
    Rigidbody& capsule = engine.CreateObject("Capsule").AddComponent<Rigidbody>();
    capsule.gameObject().AddComponent<Engine::CapsuleCollider>().direction = 0;  // lying along x
    capsule.transform().SetPosition({5, 2, 0});
    engine.Step(kStep);
    Steps(200);
    EXPECT_NEAR(box.position().y, 0.5f, 0.01f);
    // The box lands flat, so the contact must not twist it by more than a degree from its starting
    // yaw.
    EXPECT_LT(Engine::Quaternion::Angle(box.rotation(), Engine::Quaternion::Euler(0, 30, 0)), 1.0f);
    EXPECT_NEAR(capsule.position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, BouncyBallBouncesBack)
{
    Floor();
    Rigidbody& ball = Ball({0, 0.6f, 0});
    auto bouncy = std::make_shared<Engine::PhysicMaterial>();
    bouncy->bounciness = 1.0f;
    // Maximum lets the ball's bounciness of 1 count even though the floor has no such material of
    // its own.
    bouncy->bounceCombine = Engine::PhysicMaterialCombine::Maximum;
    ball.GetComponent<Engine::SphereCollider>()->material = bouncy;
    engine.Step(kStep);
    ball.SetVelocity({0, -10, 0});
    // The ball starts 0.1 above the floor and covers about 0.2 per step, so it has hit and turned
    // round within these three steps.
    Steps(3);
    EXPECT_GT(ball.velocity().y, 8.0f);
}

// Positions of a mixed pile after two seconds, as raw bits.
std::vector<float> RunPile()
{
    // A fresh engine for each call, so nothing carries over from one run to the next. The body
    // pointers are good only inside this function, which is why plain numbers are returned.
    Engine::TestEngine engine;
    GameObject& floor = engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().size = {20, 1, 20};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject& object = engine.CreateObject("Body" + std::to_string(i));
        // Neighbours start less than one unit apart, closer than their own size. Body0 and Body1
        // are about 0.97 apart, so there are contacts to solve from the beginning.
        object.transform().SetPosition(
            {static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.6f, static_cast<float>(i % 2) * 0.3f});
        object.transform().SetRotation(Engine::Quaternion::Euler(static_cast<float>(i) * 7.0f, 0, 0));
        if (i % 2 == 0) {
            object.AddComponent<Engine::SphereCollider>();
        } else {
            object.AddComponent<Engine::BoxCollider>();
        }
        bodies.push_back(&object.AddComponent<Rigidbody>());
    }
    // One frame wakes the bodies and the other 100 make up the two seconds.
    engine.StepFrames(101, kStep);
    std::vector<float> state;
    for (Rigidbody* body : bodies) {
        const Vector3 p = body->position();
        const Engine::Quaternion q = body->rotation();
        // Seven numbers per body in creation order, so index 1 of the result is the height of
        // Body0.
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return state;
}

TEST(RigidbodyDeterminismTest, SameSceneSameBits)
{
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes instead of values, so even 0 and -0 count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(first[1], 0.0f);  // the lowest body did not fall through the floor
}

}  // namespace
