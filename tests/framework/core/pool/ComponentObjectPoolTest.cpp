/*
 * Checks a pool whose elements are components on one game object owned by the pool, from reuse and
 * clearing to the loss of that object.
 */
#include "framework/core/pool/ComponentObjectPool.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

class Beeper final : public Engine::Behaviour {};

class ComponentObjectPoolTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

TEST_F(ComponentObjectPoolTest, ElementsAreComponentsOnThePoolsOwnObject)
{
    Halvern::ComponentObjectPool<Beeper> pool;
    ASSERT_NE(pool.RootObject(), nullptr);
    EXPECT_EQ(pool.RootObject()->name, "ComponentObjectPool<Beeper>Root");

    Beeper* first = pool.Get();
    Beeper* second = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(&first->gameObject(), pool.RootObject());
    EXPECT_EQ(pool.Active(), 2);

    pool.Release(first);
    // A released component is handed out again instead of a new one being added.
    EXPECT_EQ(pool.Get(), first);
    pool.Release(first);
    pool.Release(second);
    pool.Clear();
    // Cleared components are destroyed in the next frame, so the object is inspected only after
    // this step.
    engine.Step();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.RootObject()->GetComponents<Beeper>().empty());
}

TEST_F(ComponentObjectPoolTest, AfterItsObjectIsGoneThePoolHandsOutNothing)
{
    Halvern::ComponentObjectPool<Beeper> pool;
    Beeper* held = pool.Get();
    Engine::Destroy(*pool.RootObject());
    engine.Step();
    EXPECT_EQ(pool.RootObject(), nullptr);
    // Even a null result counts as active: the count goes from 1 to 2 here, and releasing `held`
    // brings it back to 1.
    EXPECT_EQ(pool.Get(), nullptr);
    pool.Release(held);           // dead: only uncounted
    EXPECT_EQ(pool.Active(), 1);  // the null element handed out above
}

}  // namespace
