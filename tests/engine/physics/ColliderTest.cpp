/*
 * Tests 3D triggers and collisions by letting a ball fall through a zone or onto a floor. The
 * fixture builds the objects and attaches recorders that all write to one shared log, so its lines
 * show the order of callbacks across objects as well as their number. Each test sets up the scene,
 * steps a fixed number of 0.02 second frames and then reads the log. Tables repeat the fall for
 * the two ways of ignoring a pair and for three ways of stopping the ball inside a callback.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Collider;
using Engine::Collision;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;

constexpr double kStep = 0.02;

/// Writes "<object>:<callback>:<other>" lines; `react` runs on trigger enter.
class Recorder : public Engine::Behaviour, public Engine::ICollisionHandler, public Engine::ITriggerHandler {
public:
    std::vector<std::string>* log = nullptr;
    // Copies kept for the checks after the run, when the contact that caused them has passed. They
    // are stored even if no log is set.
    std::vector<Collision> collisions;
    std::function<void(Collider&)> react;

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override
    {
        Write("TriggerEnter", other.gameObject().name);
        // Runs after the line is written, so the enter is on record even if the reaction destroys
        // the other object.
        if (react) react(other);
    }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other.gameObject().name); }

private:
    void Note(const char* what, const Collision& c)
    {
        collisions.push_back(c);
        Write(what, c.gameObject->name);
    }
    void Write(const char* what, const std::string& other)
    {
        if (log != nullptr) log->push_back(gameObject().name + ":" + what + ":" + other);
    }
};

class ColliderTest : public testing::Test {
protected:
    // A sphere of the default radius, 0.5, so the ball touches a surface when its centre is half a
    // unit away from it.
    Rigidbody& Ball(const Vector3& at)
    {
        GameObject& object = engine.CreateObject("Ball");
        object.transform().SetPosition(at);
        object.AddComponent<Engine::SphereCollider>();
        return object.AddComponent<Rigidbody>();
    }
    // The position is the centre and the size is the full extent: a floor at y = -0.5 with height
    // 1 has its top at 0.
    GameObject& Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger)
    {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return object;
    }
    Recorder& Record(GameObject& object)
    {
        Recorder& recorder = object.AddComponent<Recorder>();
        // Every recorder of a test shares this vector, which is what makes the order between two
        // objects visible.
        recorder.log = &log;
        return recorder;
    }
    // Counts whole lines that match exactly, so the object, callback and other name must all
    // agree.
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::vector<std::string> log;  // first: it outlives the engine's shutdown
    Engine::TestEngine engine;
};

TEST_F(ColliderTest, TriggerEntersOnceStaysPerStepAndExits)
{
    GameObject& zone = Box("Zone", {0, 5, 0}, {4, 2, 4}, true);  // y from 4 to 6
    Record(zone);
    Rigidbody& ball = Ball({0, 8, 0});
    Record(ball.gameObject()).enabled = false;  // disabled behaviours still hear of it
    engine.Step(kStep);
    // The ball touches the zone once its centre is below 6.5 and leaves it below 3.5. Both happen
    // in a little over one second of the three simulated, so the exit lies well inside the run.
    engine.StepFrames(150, kStep);
    ASSERT_FALSE(log.empty());
    // Zone's side and the ball's side per step; the zone was created first, so it goes first.
    EXPECT_EQ(log.front(), "Zone:TriggerEnter:Ball");
    EXPECT_EQ(log[1], "Ball:TriggerEnter:Zone");
    EXPECT_EQ(log[log.size() - 2], "Zone:TriggerExit:Ball");
    EXPECT_EQ(log.back(), "Ball:TriggerExit:Zone");
    EXPECT_EQ(Count("Zone:TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count("Zone:TriggerExit:Ball"), 1);
    const int stays = Count("Zone:TriggerStay:Ball");
    EXPECT_EQ(Count("Ball:TriggerStay:Zone"), stays);
    // One enter and one exit for each side make 4, plus a stay for each side per step. An exact
    // total shows that nothing else was logged, such as a collision with the trigger.
    EXPECT_EQ(static_cast<int>(log.size()), 4 + 2 * stays);
    EXPECT_GT(stays, 3);
    EXPECT_LT(ball.position().y, 3.0f);  // a trigger stops nothing
}

TEST_F(ColliderTest, CollisionWithFloorReportsContacts)
{
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    Recorder& floorLog = Record(floor);
    Rigidbody& ball = Ball({0, 2, 0});
    Recorder& ballLog = Record(ball.gameObject());
    engine.Step(kStep);
    engine.StepFrames(100, kStep);
    ASSERT_FALSE(ballLog.collisions.empty());
    EXPECT_EQ(log.front(), "Floor:CollisionEnter:Ball");
    EXPECT_EQ(log[1], "Ball:CollisionEnter:Floor");
    EXPECT_EQ(Count("Ball:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Ball:CollisionExit:Floor"), 0);
    // Only one stay is asked for, so the test does not depend on how long a resting ball keeps
    // reporting.
    EXPECT_GE(Count("Ball:CollisionStay:Floor"), 1);

    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.collider, floor.GetComponent<Engine::BoxCollider>());
    // The floor has no body, so the ball's record names only its collider and object, while the
    // floor's record below names the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &floor);
    ASSERT_GE(hit.contactCount(), 1);
    const Engine::ContactPoint contact = hit.GetContact(0);
    EXPECT_EQ(contact.normal, Vector3(0, 1, 0));  // from the floor towards the ball
    EXPECT_NEAR(contact.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(contact.point.x, 0.0f, 1e-4f);
    EXPECT_LT(contact.separation, 0.02f);
    // The ball falls 1.5 units before it touches, which gives a speed of about sqrt(2*9.81*1.5) =
    // 5.4. The limit of 4 leaves room for the stepping.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the floor approaches the falling ball at its speed
    EXPECT_GT(hit.impulse.y, 0.0f);
    // Each side gets the contact from its own point of view, so the same normal is reversed here.
    EXPECT_EQ(floorLog.collisions.front().GetContact(0).normal, Vector3(0, -1, 0));
    EXPECT_EQ(floorLog.collisions.front().rigidbody, &ball);
}

TEST_F(ColliderTest, ChildColliderReportsCollisionsToItsBody)
{
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    GameObject& parent = engine.CreateObject("Parent");
    parent.transform().SetPosition({0, 2, 0});
    Rigidbody& body = parent.AddComponent<Rigidbody>();
    GameObject& child = parent.CreateChild("Child");
    // The collider sits on the child and the body on the parent. Both carry a recorder, so the log
    // can show that the parent hears of the collision and the child does not.
    child.AddComponent<Engine::SphereCollider>();
    Record(parent);
    Record(child);
    engine.Step(kStep);
    engine.StepFrames(100, kStep);
    EXPECT_EQ(child.GetComponent<Engine::SphereCollider>()->attachedRigidbody(), &body);
    EXPECT_EQ(Count("Parent:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Child:CollisionEnter:Floor"), 0);
    // At rest the centre is one radius above the floor, which shows that the child's shape carries
    // the parent's body.
    EXPECT_NEAR(body.position().y, 0.5f, 0.01f);
}

// The same fall is run once with the two layers ignored and once with only the two colliders
// ignored.
struct IgnoreCase {
    const char* name;
    bool byLayers;
};

class IgnoreTest : public ColliderTest, public testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoreTest, IgnoredPairsPassThrough)
{
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    floor.layer = 9;
    Record(floor);
    Rigidbody& ball = Ball({0, 2, 0});
    ball.gameObject().layer = 8;
    // One step first, so the rule is set on a running scene; the ball is still far above the
    // floor.
    engine.Step(kStep);
    if (GetParam().byLayers) {
        Engine::Physics::IgnoreLayerCollision(9, 8);
        // Asked with the arguments swapped, here and in the other branch, because an ignored pair
        // has no order.
        EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(8, 9));
    } else {
        Engine::Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *floor.GetComponent<Collider>());
        EXPECT_TRUE(
            Engine::Physics::GetIgnoreCollision(*floor.GetComponent<Collider>(), *ball.GetComponent<Collider>()));
    }
    engine.StepFrames(50, kStep);
    // Fifty steps are one second, a fall of about 5 units from y = 2 to -3. The floor ends at -1,
    // so the ball must have gone right through it.
    EXPECT_LT(ball.position().y, -2.0f);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoreTest, testing::Values(IgnoreCase{"Layers", true}, IgnoreCase{"Pair", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The action is a std::function so that each row can bring its own lambda for taking the ball out
// of the scene.
struct StopCase {
    const char* name;
    std::function<void(GameObject&)> stop;
};

class StopInCallbackTest : public ColliderTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopInCallbackTest, ZoneHearsTheExitOnce)
{
    GameObject& zone = Box("Zone", {0, 5, 0}, {4, 2, 4}, true);
    Rigidbody& ball = Ball({0, 7, 0});
    Record(ball.gameObject());
    Recorder& zoneLog = Record(zone);
    // Two of the rows destroy the ball, after which the plain reference must not be used. The Ref
    // can still be tested and turns false when the object is gone.
    const Engine::Ref<GameObject> ballObject(ball.gameObject());
    // Runs inside the zone's enter callback, so the ball is stopped while the engine is still
    // delivering callbacks for this pair.
    zoneLog.react = [&](Collider& other) { GetParam().stop(other.gameObject()); };
    engine.Step(kStep);
    engine.StepFrames(60, kStep);
    EXPECT_EQ(Count("Zone:TriggerEnter:Ball"), 1);
    // The line contains the ball's name, so the exit has to reach the zone while the ball can
    // still be read, even with DestroyImmediate.
    EXPECT_EQ(Count("Zone:TriggerExit:Ball"), 1);
    // Left alone, the ball would also fall out of the zone within the 60 steps, but only after
    // several stays. None at all shows that the exit came from the stop.
    EXPECT_EQ(Count("Zone:TriggerStay:Ball"), 0);
    EXPECT_EQ(Count("Ball:TriggerExit:Zone"), 0);  // the side that stopped hears nothing more
    // Holds for all three rows: the Ref is empty after either destroy, and the object is inactive
    // after SetActive(false).
    EXPECT_TRUE(!ballObject || !ballObject->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, StopInCallbackTest,
                         testing::Values(StopCase{"Destroy", [](GameObject& o) { Engine::Destroy(o); }},
                                         StopCase{"DestroyImmediate",
                                                  [](GameObject& o) { Engine::DestroyImmediate(o); }},
                                         StopCase{"Deactivate", [](GameObject& o) { o.SetActive(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
