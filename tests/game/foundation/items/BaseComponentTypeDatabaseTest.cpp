/*
 * Looks up component items by id through a database component, and through references that
 * remember what they found. Two badges share the id "star", so destroying the first shows whether
 * a lookup skips dead items and whether a reference lets go of a dead one.
 */
#include "game/foundation/items/BaseComponentTypeDatabase.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/game/foundation/items/ItemTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using ItemTest::Badge;
using ItemTest::BadgeDatabase;
using ItemTest::BadgeReference;

class BaseComponentTypeDatabaseTest : public testing::Test {
protected:
    BaseComponentTypeDatabaseTest()
    {
        first.type = "star";
        second.type = "star";
        database.list = {first, second};
        // One frame passes before any test body, so the static Get runs against a database that
        // has been through a step.
        engine.Step();
    }

    Engine::TestEngine engine;
    BadgeDatabase& database = engine.CreateObject("Badges").AddComponent<BadgeDatabase>();
    Badge& first = engine.CreateObject("First").AddComponent<Badge>();
    Badge& second = engine.CreateObject("Second").AddComponent<Badge>();
};

TEST_F(BaseComponentTypeDatabaseTest, GetAnswersTheFirstLiveItemWithTheId)
{
    EXPECT_EQ(BadgeDatabase::Get("star"), &first);
    EXPECT_EQ(BadgeDatabase::Get("moon"), nullptr);
    Engine::Destroy(first.gameObject());
    engine.Step();
    EXPECT_EQ(BadgeDatabase::Get("star"), &second);
}

TEST_F(BaseComponentTypeDatabaseTest, ReferencesCacheOnlyALiveFoundItem)
{
    BadgeReference star("star");
    EXPECT_EQ(star.data(), &first);
    Engine::Destroy(first.gameObject());
    engine.Step();
    // The reference had already resolved to first, so this fails if a cached item is returned
    // without checking that it is still alive.
    EXPECT_EQ(star.data(), &second);
    BadgeReference moon("moon");
    EXPECT_EQ(moon.data(), nullptr);
}

}  // namespace
