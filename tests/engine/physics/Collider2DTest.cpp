/*
 * Tests 2D triggers, queries and body motion by stepping a small scene frame by frame. The trigger
 * fixture turns a wheel so that a pin on its rim passes through a fixed pointer, and a recorder on
 * the pointer logs each enter and exit. Each turn is followed by one step, because the callbacks
 * arrive while the engine steps. The last test uses a scene of its own to check falling under
 * gravity.
 */
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Collider2D;
using Engine::GameObject;
using Engine::Vector2;

constexpr double kStep = 0.02;

/// Writes "<callback>:<other>" for the 2D trigger callbacks.
class Recorder2D : public Engine::Behaviour, public Engine::ITriggerHandler2D {
public:
    std::vector<std::string> log;

    void OnTriggerEnter2D(Collider2D& other) override { Write("Enter", other); }
    // Left out of the log so that it holds only the changes: an overlap that lasts several steps
    // adds no lines.
    void OnTriggerStay2D(Collider2D& other) override { (void)other; }
    void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }

private:
    void Write(const char* what, const Collider2D& other)
    {
        // The tag is written as well, so a full line reads "Enter:Pin:PinPoint".
        log.push_back(std::string(what) + ":" + other.gameObject().name + ":" + other.gameObject().tag);
    }
};

/// Disables a collider from game code, inside a frame.
class Disabler : public Engine::Behaviour {
public:
    Engine::Ref<Collider2D> target;

protected:
    void Update() override
    {
        if (Collider2D* collider = target.Get()) collider->enabled = false;
    }
};

// A wheel turning under a fixed pointer, as a prize wheel's pin passes its stopper.
class Trigger2DTest : public testing::Test {
protected:
    Trigger2DTest()
    {
        pointer.transform().SetPosition({0, 2, 0});
        auto& box = pointer.AddComponent<Engine::BoxCollider2D>();
        // Centred on (0, 2), the box covers x from -0.1 to 0.1 and y from 1.8 to 2.2.
        box.size = {0.2f, 0.4f};
        box.isTrigger = true;
        // The pair needs a simulated body for its callbacks, and this one is kinematic so that the
        // pointer does not fall. The wheel and its pin have none and are moved through the
        // transform.
        pointer.AddComponent<Engine::Rigidbody2D>().bodyType = Engine::RigidbodyType2D::Kinematic;
        GameObject& pin = wheel.CreateChild("Pin");
        pin.tag = "PinPoint";
        pin.transform().SetLocalPosition({2, 0, 0});
        pin.AddComponent<Engine::CircleCollider2D>().radius = 0.1f;
        // Steps once with the pin at (2, 0), well away from the pointer, so that each test starts
        // without an overlap.
        engine.Step(kStep);
    }
    void TurnTo(float degrees)
    {
        wheel.transform().SetRotation(Engine::Quaternion::Euler(0, 0, degrees));
        engine.Step(kStep);
    }

    Engine::TestEngine engine;
    GameObject& pointer = engine.CreateObject("Pointer");
    Recorder2D& recorder = pointer.AddComponent<Recorder2D>();
    GameObject& wheel = engine.CreateObject("Wheel");
};

TEST_F(Trigger2DTest, PinEntersAndLeavesThePointer)
{
    TurnTo(60);
    EXPECT_TRUE(recorder.log.empty());
    // At 88 degrees the pin's centre is at x = 2*cos(88) = 0.07, inside the box; at 92 it is at
    // -0.07, still inside, so no new line is expected. At 60 and 120 it is a full unit to the
    // side.
    TurnTo(88);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Enter:Pin:PinPoint"}));
    TurnTo(92);
    EXPECT_EQ(recorder.log.size(), 1u);
    TurnTo(120);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Enter:Pin:PinPoint", "Exit:Pin:PinPoint"}));
}

TEST_F(Trigger2DTest, NoReportWithoutABody)
{
    pointer.GetComponent<Engine::Rigidbody2D>()->simulated = false;
    TurnTo(90);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(Trigger2DTest, DisablingThePinSendsTheExit)
{
    TurnTo(90);
    // The disabler acts in its Update, so the collider goes away in the middle of the single step
    // below, and the exit must be sent within that same step.
    wheel.AddComponent<Disabler>().target = wheel.transform().Find("Pin")->gameObject().GetComponent<Collider2D>();
    engine.Step(kStep);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Enter:Pin:PinPoint", "Exit:Pin:PinPoint"}));
}

TEST_F(Trigger2DTest, QueriesFindTurnedShapes)
{
    TurnTo(90);  // the pin now sits at (0, 2), inside the pointer
    EXPECT_EQ(Engine::Physics2D::OverlapPointAll({0, 2}).size(), 2u);
    // Just outside both shapes, as the circle and the box each reach only 0.1 from the centre
    // line.
    EXPECT_EQ(Engine::Physics2D::OverlapPoint({0.15f, 2}), nullptr);
    const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({-5, 2}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Pin");
    // The ray starts at x = -5 and meets the pin's left edge at -0.1, a distance of 4.9.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    EXPECT_FALSE(Engine::Physics2D::Raycast({-5, 3}, {1, 0}));
}

TEST(Rigidbody2DTest, FallsWithScaledGravity)
{
    Engine::TestEngine engine;
    auto& body = engine.CreateObject("Body").AddComponent<Engine::Rigidbody2D>();
    body.gravityScale = 2.0f;
    // Not part of the sums below, which count only the ten steps that follow.
    engine.Step(kStep);
    engine.StepFrames(10, kStep);
    EXPECT_NEAR(body.velocity().y, 10 * -9.81f * 2 * 0.02f, 1e-4f);
    // Velocity is updated before position, so step n moves the body by n times the first step's
    // distance, and 1 + 2 + ... + 10 = 55. That gives about -0.43; moving first would give a
    // factor of 45.
    EXPECT_NEAR(body.position().y, -9.81f * 2 * 0.02f * 0.02f * 55, 1e-4f);
}

}  // namespace
