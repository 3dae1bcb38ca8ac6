/*
 * Exercises a queue of characters on a path: spawning, spacing, and the walks that take the front
 * character to an exit or to the path's end. The fixture builds the paths and a template database;
 * tests of walks start one and then step the engine, since walking advances with game time. List
 * order matters throughout: index 0 stands at the start of the path, and the last element is the
 * front, which nextCharacter returns.
 */
#include "game/trade/props/CharacterQueue.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "game/trade/props/CharacterDatabase.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::CasualCharacter;
using Game::CharacterQueue;

// A queue along the z axis (10 long) with an exit "door" 4 long along x, and a database of one character template.
class CharacterQueueTest : public testing::Test {
protected:
    // The member initialisers run before this body, so the engine and the queue already exist; the
    // engine must stay declared ahead of the queue, which is created from it.
    CharacterQueueTest()
    {
        queue.path = MakePath({{0, 0, 0}, {0, 0, 10}});
        queue.exits.push_back({"door", MakePath({{0, 0, 0}, {4, 0, 0}})});
        auto& database = engine.CreateObject("CharacterDatabase").AddComponent<Game::CharacterDatabase>();
        database.characters.push_back(Engine::Template::Register(
            "Shopper", [](Engine::GameObject& root) { root.AddComponent<CasualCharacter>(); }));
        engine.Step();
    }

    Game::VectorPath& MakePath(const std::vector<Vector3>& at)
    {
        auto& path = engine.CreateObject("Path").AddComponent<Game::VectorPath>();
        for (const Vector3& position : at) {
            Engine::GameObject& point = engine.CreateObject("Point");
            point.transform().SetPosition(position);
            path.points.emplace_back(point.transform());
        }
        return path;
    }

    // Reads positions in list order, from the back of the queue to its front.
    [[nodiscard]] std::vector<Vector3> Places() const
    {
        std::vector<Vector3> places;
        for (const auto& character : queue.queue)
            places.push_back(character->transform().position());
        return places;
    }

    Engine::TestEngine engine;
    CharacterQueue& queue = engine.CreateObject("Queue").AddComponent<CharacterQueue>();
};

TEST_F(CharacterQueueTest, SpawnedCharactersStandSpacingApartAndTheLastIsTheFront)
{
    queue.SpawnCharacters(3);
    EXPECT_EQ(queue.numInQueue(), 3);
    // Spacing is 1 here without being set, so three characters stand at z 0, 1 and 2.
    EXPECT_EQ(Places(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    EXPECT_EQ(queue.nextCharacter(), queue.queue[2].Get());
    EXPECT_EQ(queue.nextCharacter()->transform().parent(), &queue.transform());
}

TEST_F(CharacterQueueTest, AGivenSpawnOperationMakesTheCharacters)
{
    std::vector<CasualCharacter*> made;
    queue.queueSpacing = 2;
    // The callback takes the place of the database: two calls give two characters, in order, so
    // the second one made becomes the front.
    queue.SpawnCharacters(2, [this, &made] {
        made.push_back(&engine.CreateObject("Made").AddComponent<CasualCharacter>());
        return made.back();
    });
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(queue.nextCharacter(), made[1]);
    EXPECT_EQ(Places(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}}));
}

TEST_F(CharacterQueueTest, WithoutTemplatesNobodyJoins)
{
    Game::CharacterDatabase::instance->characters.clear();
    queue.SpawnCharacters(2);
    EXPECT_EQ(queue.numInQueue(), 0);
    EXPECT_EQ(queue.nextCharacter(), nullptr);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning,
                                      "CharacterQueue: no character templates; nobody joins the queue."));
}

TEST_F(CharacterQueueTest, LeavingByAnExitRemovesTheFrontAtOnceAndWalksItOut)
{
    queue.SpawnCharacters(3);
    CasualCharacter* front = queue.nextCharacter();
    int arrived = 0;
    queue.MoveFrontCharacterToExit("door", [&arrived] { ++arrived; });
    EXPECT_EQ(queue.numInQueue(), 2);
    EXPECT_NE(queue.nextCharacter(), front);
    EXPECT_TRUE(queue.isMoving);
    // 70 frames of 0.05 s make 3.5 s, which leaves 1.5 s to spare over the walk.
    engine.StepFrames(70, 0.05);  // 4 units at 2 per second: 2 s of game time
    EXPECT_FALSE(queue.isMoving);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(front->transform().position(), Vector3(4, 0, 0));
    EXPECT_NEAR(front->transform().forward().x, 1.0f, 1e-5f);  // faced the way it walked
}

TEST_F(CharacterQueueTest, AnUnknownExitLeavesTheQueueAsItIs)
{
    queue.SpawnCharacters(2);
    CasualCharacter* front = queue.nextCharacter();
    // The callback fails the test if it is ever run, so an unknown name must not report an arrival
    // either.
    queue.MoveFrontCharacterToExit("window", [] { FAIL() << "nobody walks"; });
    EXPECT_EQ(queue.numInQueue(), 2);
    EXPECT_EQ(queue.nextCharacter(), front);
    EXPECT_FALSE(queue.isMoving);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning,
                                      "CharacterQueue: no exit \"window\"; the queue stays as it is."));
}

TEST_F(CharacterQueueTest, AWalkToTheEndWithoutACallbackEndsQuietly)
{
    queue.SpawnCharacters(2);
    CasualCharacter* front = queue.nextCharacter();
    queue.MoveFrontCharacterToEnd({});
    // With two characters the front stands at z 1, hence 9 units to z 10: 4.5 s of the 6 s
    // stepped.
    engine.StepFrames(120, 0.05);  // 9 units at 2 per second
    EXPECT_FALSE(queue.isMoving);
    EXPECT_EQ(front->transform().position(), Vector3(0, 0, 10));
    // Unlike leaving by an exit, a walk to the end keeps the character in the queue.
    EXPECT_EQ(queue.numInQueue(), 2);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0U) << engine.Log().Dump();
}

TEST_F(CharacterQueueTest, WalksStandStillWhileGameTimeIsStopped)
{
    queue.SpawnCharacters(1);
    CasualCharacter* front = queue.nextCharacter();
    Engine::Time::timeScale = 0;
    queue.MoveFrontCharacterToEnd({});
    // At normal speed these 1.5 s would carry the character 3 units; with a time scale of 0 it
    // neither moves nor finishes.
    engine.StepFrames(30, 0.05);
    EXPECT_TRUE(queue.isMoving);
    EXPECT_EQ(front->transform().position(), Vector3(0, 0, 0));
}

TEST_F(CharacterQueueTest, AQueueDestroyedMidWalkStopsItsWalk)
{
    queue.SpawnCharacters(1);
    int arrived = 0;
    queue.MoveFrontCharacterToExit("door", [&arrived] { ++arrived; });
    engine.StepFrames(5, 0.05);
    Engine::Destroy(queue.gameObject());
    // The walk was 0.25 s along when the queue was destroyed; another 3 s would have been enough
    // to finish it, so a count of 0 shows that the callback is dropped with the queue.
    engine.StepFrames(60, 0.05);
    EXPECT_EQ(arrived, 0);
}

}  // namespace
