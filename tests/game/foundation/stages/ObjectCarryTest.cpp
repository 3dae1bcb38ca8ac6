/*
 * Checks how an object from a finished stage travels to its counterpart in the next one. The carry
 * finds the counterpart by path among the new root's children, hides it, shows the carried object
 * and flies it there; on landing the carried object is destroyed and the counterpart appears. The
 * `carried` list is the shared state: an entry leaves it either at once, when there is no
 * counterpart, or through the landing callback. An optional delay runs on real time and the flight
 * after it on game time, so a pause stops the flight but not the delay.
 */
#include "game/foundation/stages/ObjectCarry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/math/Vector3.h"
#include "game/foundation/stages/MiniGameObjectTransition.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;
using Game::MiniGameObjectTransition;
using Game::ObjectCarry;

/// Owns the flights, as a runner does.
class Runner final : public Engine::Behaviour {};

// Not derived from `testing::Test`, so that it can be combined with either `Test` or
// `TestWithParam`. A `Test` base here would give the parameterized suites two of them.
class ObjectCarryFixture {
protected:
    // Returns the new child, so nested calls build a chain from the outside in.
    GameObject& Child(GameObject& parent, const char* name)
    {
        GameObject& child = engine.CreateObject(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    // The finished stage's object, marked to go to `target`; hidden, as the runner leaves it after hiding the stage.
    MiniGameObjectTransition& Carried(const char* name, std::string target, float time = 0.5f, float delay = 0)
    {
        GameObject& object = engine.CreateObject(name);
        auto& marker = object.AddComponent<MiniGameObjectTransition>();
        marker.targetObject = std::move(target);
        marker.transitionTime = time;
        marker.transitionDelay = delay;
        object.SetActive(false);
        return marker;
    }

    // Declared first, because the members below are created through it; members are destroyed in
    // reverse order, so it also outlives them.
    Engine::TestEngine engine;
    Runner& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    GameObject& newRoot = engine.CreateObject("NewStage");
    std::vector<Ref<MiniGameObjectTransition>> carried;
    // Counts calls of the landing callback. An object without a counterpart leaves `carried`
    // without adding to it.
    int landings = 0;

    // Starts the carry with a callback that takes the landed marker off the same list that was
    // passed in. Tests fill `carried` before calling this.
    void Carry()
    {
        ObjectCarry::Carry(runner, carried, newRoot.transform(), [this](const MiniGameObjectTransition* marker) {
            ++landings;
            ObjectCarry::RemoveLanded(carried, marker);
        });
    }
};

struct CounterpartCase {
    const char* name;
    const char* carriedName;
    const char* target;
    const char* expected;  ///< Path of the counterpart below the new root; null: none.
};

// Return the path of `object` below `root`, names joined by "/".
std::string PathBelow(const Transform& root, const Transform& object)
{
    // Builds the path from the object upwards and stops before the root: for B inside A inside
    // Holder it goes "B", "A/B", "Holder/A/B".
    std::string path = object.gameObject().name;
    for (const Transform* at = object.parent(); at != nullptr && at != &root; at = at->parent())
        path = at->gameObject().name + "/" + path;
    return path;
}

class ObjectCarryCounterpartTest : public ObjectCarryFixture, public testing::TestWithParam<CounterpartCase> {};

TEST_P(ObjectCarryCounterpartTest, FindsTheCounterpartAmongTheNewRootsChildren)
{
    const CounterpartCase& row = GetParam();
    // New root: <carried> (moved in first), Card, Child, X, Holder/A/B, Other/Inner; the carried object has Inner.
    MiniGameObjectTransition& marker = Carried(row.carriedName, row.target);
    // A decoy: this "Inner" sits below the carried object itself and must lose to the one below
    // "Other".
    Child(marker.gameObject(), "Inner");
    // Moved in before the others are created, so the carried object is the first child and a
    // search that failed to skip it would meet it first.
    marker.transform().SetParent(&newRoot.transform());
    for (const char* name : {"Card", "Child", "X"})
        Child(newRoot, name);
    Child(Child(Child(newRoot, "Holder"), "A"), "B");
    Child(Child(newRoot, "Other"), "Inner");

    std::vector<Transform*> children;
    for (int i = 0; i < newRoot.transform().childCount(); ++i)
        children.push_back(newRoot.transform().GetChild(i));
    Transform* found = ObjectCarry::FindCounterpart(marker, children);
    if (row.expected == nullptr) {
        // The streamed text is evaluated just when the check fails, and then `found` is not null,
        // so the dereference is sound.
        EXPECT_EQ(found, nullptr) << found->gameObject().name;
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(PathBelow(newRoot.transform(), *found), row.expected);
        // In the "Card" row the carried object and its sibling share the path "Card", so the
        // pointer is what tells them apart.
        EXPECT_NE(found, &marker.transform());
    }
}

// A target's first part may name the old root. "Old/A" has no direct child "A" to match, so the
// search goes one level down and finds "Holder/A", while "Old/Child" matches a direct child.
INSTANTIATE_TEST_SUITE_P(
    Paths, ObjectCarryCounterpartTest,
    testing::Values(CounterpartCase{"OldRootPrefixNamesADirectChild", "Pack", "Old/Child", "Child"},
                    CounterpartCase{"PlainNameNamesADirectChild", "Pack", "Child", "Child"},
                    CounterpartCase{"PathBelowAChild", "Pack", "Old/A/B", "Holder/A/B"},
                    CounterpartCase{"PathRelativeToAChild", "Pack", "Old/A", "Holder/A"},
                    CounterpartCase{"LeadingSlashFindsNothing", "Pack", "/X", nullptr},
                    CounterpartCase{"NoSuchObject", "Pack", "Old/Missing", nullptr},
                    CounterpartCase{"NeverItsOwnCounterpart", "Card", "Old/Card", "Card"},
                    CounterpartCase{"NothingBelowTheCarriedObject", "Pack", "Old/Inner", "Other/Inner"}),
    [](const auto& info) { return std::string(info.param.name); });

class ObjectCarryTest : public ObjectCarryFixture, public testing::Test {};

TEST_F(ObjectCarryTest, WithoutCounterpartTheObjectIsShownInPlaceAndNoLongerTracked)
{
    MiniGameObjectTransition& marker = Carried("Pack", "Old/Missing");
    marker.transform().SetPosition(Vector3(3, 4, 5));
    Child(newRoot, "Other");
    // The root is moved off the origin so that a kept local position would show: the object would
    // then stand at (2, 4, 5) instead of (3, 4, 5).
    newRoot.transform().SetPosition(Vector3(-1, 0, 0));
    carried.emplace_back(marker);

    Carry();
    EXPECT_TRUE(carried.empty());
    EXPECT_TRUE(marker.gameObject().activeSelf());
    EXPECT_EQ(marker.transform().parent(), &newRoot.transform());
    EXPECT_EQ(marker.transform().position(), Vector3(3, 4, 5));  // moved under the new root, keeping its place
    // One second is twice the marker's transition time, so a flight started by mistake would have
    // ended by now.
    engine.StepFrames(60);
    EXPECT_TRUE(marker.gameObject().activeSelf());
    EXPECT_EQ(landings, 0);
}

struct FlightCase {
    const char* name;
    float time;
    float delay;
    double timeScale;
    int frames;  ///< Frames of 1/60 s after the carry began.
    bool landed;
};

class ObjectCarryFlightTest : public ObjectCarryFixture, public testing::TestWithParam<FlightCase> {};

TEST_P(ObjectCarryFlightTest, LandsAfterItsTimeOfGameTime)
{
    const FlightCase& row = GetParam();
    engine.Step();
    Engine::Time::timeScale = row.timeScale;
    GameObject& counterpart = Child(newRoot, "Slot");
    counterpart.transform().SetLocalPosition(Vector3(10, 0, 0));
    counterpart.transform().SetLocalScale(Vector3(2, 2, 2));
    MiniGameObjectTransition& marker = Carried("Pack", "Old/Slot", row.time, row.delay);
    // The object is destroyed on landing, so the test watches it through a `Ref` instead of a
    // plain reference.
    Ref<GameObject> flying(marker.gameObject());
    carried.emplace_back(marker);

    Carry();
    EXPECT_FALSE(counterpart.activeSelf());  // hidden until the carried object has arrived
    EXPECT_TRUE(flying->activeSelf());
    engine.StepFrames(row.frames);
    EXPECT_EQ(!flying, row.landed);
    EXPECT_EQ(counterpart.activeSelf(), row.landed);
    EXPECT_EQ(landings, row.landed ? 1 : 0);
    EXPECT_EQ(carried.empty(), row.landed);
    if (!row.landed && flying) {
        // Somewhere between start and goal is enough, which leaves the easing curve open. The
        // paused rows satisfy it by standing still at 0.
        const float x = flying->transform().position().x;
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 10.0f);
    }
}

// At 60 frames a second, 24 frames are 0.4 s and 36 are 0.6 s around a flight of 0.5 s. With a
// delay of 1 s the landing is due at 1.5 s: 84 frames are 1.4 s, and 100 are about 1.67 s.
INSTANTIATE_TEST_SUITE_P(Flights, ObjectCarryFlightTest,
                         testing::Values(FlightCase{"StillFlyingAt0_4Seconds", 0.5f, 0, 1, 24, false},
                                         FlightCase{"LandedAt0_6Seconds", 0.5f, 0, 1, 36, true},
                                         FlightCase{"PausedNeverMoves", 0.5f, 0, 0, 120, false},
                                         FlightCase{"ZeroTimeLandsAtOnceWhilePaused", 0, 0, 0, 2, true},
                                         FlightCase{"DelayOfRealTimeComesFirst", 0.5f, 1, 1, 84, false},
                                         FlightCase{"LandedAfterTheDelay", 0.5f, 1, 1, 100, true},
                                         FlightCase{"DelayPassesWhilePausedButTheFlightWaits", 0.5f, 1, 0, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectCarryTest, FlightEndsOnTheCounterpartsPoseAndFollowsItWhileItMoves)
{
    engine.Step();
    GameObject& counterpart = Child(newRoot, "Slot");
    MiniGameObjectTransition& marker = Carried("Pack", "Slot");
    Ref<GameObject> flying(marker.gameObject());
    carried.emplace_back(marker);
    Carry();
    engine.StepFrames(10);
    counterpart.transform().SetPosition(Vector3(0, 8, 0));  // the counterpart moves mid-flight
    Vector3 last;
    // Sixty frames are just an upper bound; the loop ends when the object is gone. The position is
    // read before each step, so `last` keeps the final place it was seen at.
    for (int frame = 0; frame < 60 && flying; ++frame) {
        last = flying->transform().position();
        engine.Step();
    }
    EXPECT_FALSE(flying);
    EXPECT_EQ(last, Vector3(0, 8, 0));  // the last drawn step is at p = 1, on the counterpart's current place
    EXPECT_TRUE(counterpart.activeSelf());
}

TEST_F(ObjectCarryTest, CounterpartDestroyedMidFlightEndsTheFlightAndLeavesTheObject)
{
    engine.Step();
    GameObject& counterpart = Child(newRoot, "Slot");
    counterpart.transform().SetPosition(Vector3(10, 0, 0));
    MiniGameObjectTransition& marker = Carried("Pack", "Slot");
    Ref<GameObject> flying(marker.gameObject());
    carried.emplace_back(marker);
    Carry();
    engine.StepFrames(10);
    // Takes the goal away about 0.17 s into a flight of 0.5 s.
    Engine::Destroy(counterpart);
    engine.StepFrames(60);
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->activeSelf());
    // It stays wherever it had got to; a position of 0 would mean it had been put back at its
    // start.
    EXPECT_GT(flying->transform().position().x, 0.0f);
    // The callback runs although nothing was reached, since otherwise the marker would stay in
    // `carried` for good.
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(carried.empty());
}

}  // namespace
