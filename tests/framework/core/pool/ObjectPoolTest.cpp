/*
 * These tests pin down how a pool counts, reuses and discards its elements. The first group drives
 * ObjectPool through callbacks that log to a shared list, so each test can compare the exact order
 * of creation, reset and destruction. The second group derives from BaseObjectPool and pools raw
 * engine object pointers, where an element can be destroyed behind the pool's back. In both groups
 * Count covers waiting and taken elements together, Inactive the waiting ones and Active the taken
 * ones. Some tests clear the log part way, so that only later steps are compared.
 */
#include "framework/core/pool/ObjectPool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/core/pool/BaseObjectPool.h"
#include "tests/support/TestEngine.h"

namespace {

struct Item {
    int id = 0;
    int uses = 0;
};
using ItemPtr = std::shared_ptr<Item>;

/// A pool of shared items that writes down every creation, destruction and reset.
class ObjectPoolTest : public testing::Test {
protected:
    // The callbacks capture this and write to the fixture's members, so a pool made here must not
    // outlive the test that made it. A positive initialSize leaves that many items waiting: with
    // 2, items 1 and 2 exist and the first Get hands out item 2.
    Halvern::ObjectPool<ItemPtr> MakePool(int initialSize = 0)
    {
        return Halvern::ObjectPool<ItemPtr>(
            [this] {
                auto item = std::make_shared<Item>();
                // Counting up before the assignment makes ids start at 1, which leaves 0 for items
                // that a test builds itself.
                item->id = ++created;
                calls.push_back("create " + std::to_string(item->id));
                return item;
            },
            [this](ItemPtr& item) { calls.push_back("destroy " + std::to_string(item->id)); },
            [this](ItemPtr& item) {
                calls.push_back("reset " + std::to_string(item->id));
                item->uses = 0;
            },
            initialSize);
    }

    int created = 0;
    std::vector<std::string> calls;
};

TEST_F(ObjectPoolTest, ReusesTheLastReturnedElementAfterResettingIt)
{
    Halvern::ObjectPool<ItemPtr> pool = MakePool();
    ItemPtr first = pool.Get();
    ItemPtr second = pool.Get();
    first->uses = 3;
    pool.Release(first);
    pool.Release(second);
    EXPECT_EQ(pool.Get(), second);  // last in, first out
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(first->uses, 0);
    // Two creations for four calls to Get show that the second pair was served from the waiting
    // items. The resets are logged at release and not at the next Get.
    EXPECT_EQ(calls, (std::vector<std::string>{"create 1", "create 2", "reset 1", "reset 2"}));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.Active(), 2);
}

TEST_F(ObjectPoolTest, KeepsNoMoreThanTheMaximumInactiveElements)
{
    Halvern::ObjectPool<ItemPtr> pool = MakePool();
    pool.SetMaximumInactiveElements(1);
    ItemPtr first = pool.Get();
    ItemPtr second = pool.Get();
    pool.Release(first);
    pool.Release(second);
    // The reset runs before the limit is checked, so item 2 is reset and then destroyed at once,
    // while item 1 keeps the single waiting place.
    EXPECT_EQ(calls, (std::vector<std::string>{"create 1", "create 2", "reset 1", "reset 2", "destroy 2"}));
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Inactive(), 1);
}

TEST_F(ObjectPoolTest, IgnoresAnElementItDidNotHandOut)
{
    Halvern::ObjectPool<ItemPtr> pool = MakePool();
    ItemPtr taken = pool.Get();
    // This item never came from the pool, so it is neither reset nor counted, and the log below
    // stays free of "reset 0".
    pool.Release(std::make_shared<Item>());
    pool.Release(taken);
    pool.Release(taken);  // a second release of the same element
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Inactive(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"create 1", "reset 1"}));
}

TEST_F(ObjectPoolTest, KnowsWhichElementsAreInUse)
{
    Halvern::ObjectPool<ItemPtr> pool = MakePool(1);
    ItemPtr waiting = pool.Get();
    pool.Release(waiting);
    EXPECT_FALSE(pool.IsInUse(waiting));  // created by the pool, but waiting
    ItemPtr taken = pool.Get();
    EXPECT_TRUE(pool.IsInUse(taken));
    EXPECT_FALSE(pool.IsInUse(std::make_shared<Item>()));
    pool.Release(taken);
    EXPECT_FALSE(pool.IsInUse(taken));
}

TEST_F(ObjectPoolTest, ClearKeepsTheElementsInUseCounted)
{
    Halvern::ObjectPool<ItemPtr> pool = MakePool(2);
    ItemPtr taken = pool.Get();
    // Item 2 was on top and is in use, so only item 1 is destroyed here and Count falls from 2 to
    // 1.
    pool.Clear();
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Inactive(), 0);
    EXPECT_EQ(pool.Active(), 1);
    // Clear does not cut the tie to a taken element: item 2 is still recognised, reset and kept
    // waiting, which is why Count stays 1.
    pool.Release(taken);
    EXPECT_EQ(pool.Active(), 0);  // never negative once the element in use comes back
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"create 1", "create 2", "destroy 1", "reset 2"}));
}

TEST_F(ObjectPoolTest, PopulateCreatesOnlyTheMissingElements)
{
    Halvern::ObjectPool<ItemPtr> pool = MakePool(2);
    // The argument is a target and not an amount to add. Two items wait already, so this creates
    // one, and the following call with 1 neither creates nor removes anything.
    pool.Populate(3);
    pool.Populate(1);
    EXPECT_EQ(pool.Inactive(), 3);
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(ObjectPoolTest, ANullElementIsOnlyUncounted)
{
    // Both callbacks would write to the log if they ran, so the empty log at the end proves that a
    // null element reaches neither of them.
    Halvern::ObjectPool<ItemPtr> pool([] { return ItemPtr(); }, [this](ItemPtr&) { calls.push_back("destroy"); },
                                      [this](ItemPtr&) { calls.push_back("reset"); });
    ItemPtr taken = pool.Get();
    EXPECT_EQ(pool.Count(), 1);
    pool.Release(taken);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST(ObjectPoolDefaultsTest, BuildsElementsWithNoArgumentsWithoutACreator)
{
    // For a shared pointer the default creator has to build the pointee too, since a
    // default-constructed pointer would be null.
    Halvern::ObjectPool<ItemPtr> shared;
    EXPECT_NE(shared.Get(), nullptr);
    Halvern::ObjectPool<std::vector<int>> values(nullptr, nullptr, [](std::vector<int>& value) { value.clear(); });
    std::vector<int> taken = values.Get();
    taken.push_back(1);
    values.Release(taken);
    EXPECT_TRUE(values.Get().empty());  // the resetter changed the element that waited
}

/// A pool of scene objects, the way the engine layer pools template instances; it writes down every hook.
class GameObjectPool final : public Halvern::BaseObjectPool<Engine::GameObject*> {
public:
    explicit GameObjectPool(Engine::TestEngine& engine) : engine(engine) {}

    std::vector<std::string> calls;

protected:
    Engine::GameObject* CreateElement() override { return &engine.CreateObject("Pooled"); }
    void DestroyElement(Engine::GameObject*& element) override
    {
        // The name is read before the destruction, because the object must not be touched
        // afterwards.
        calls.push_back("destroy " + element->name);
        Engine::DestroyImmediate(*element);
    }
    void OnObjectTaken(Engine::GameObject*& element) override
    {
        calls.push_back("taken " + element->name);
        element->SetActive(true);
    }
    void OnObjectReturned(Engine::GameObject*& element) override
    {
        calls.push_back("returned " + element->name);
        element->SetActive(false);
    }

private:
    // Held by reference, so the engine must outlive the pool.
    Engine::TestEngine& engine;
};

class GameObjectPoolTest : public testing::Test {
protected:
    // Declared before the pool, which takes a reference to it: members are built in this order and
    // destroyed in reverse, so the engine is there for the pool's whole life.
    Engine::TestEngine engine;
    GameObjectPool pool{engine};
};

// Under the asan preset these also prove that a destroyed object's memory is never read.
TEST_F(GameObjectPoolTest, ADestroyedElementInUseIsOnlyUncountedOnRelease)
{
    Engine::GameObject* taken = pool.Get();
    // Drops the "taken Pooled" entry, so the final check covers the release alone.
    pool.calls.clear();
    Engine::DestroyImmediate(*taken);
    pool.Release(taken);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.Inactive(), 0);
    EXPECT_TRUE(pool.calls.empty());
}

TEST_F(GameObjectPoolTest, ADestroyedWaitingElementIsSkippedByGetAndClear)
{
    pool.Populate(2);
    Engine::GameObject* top = pool.Get();
    pool.Release(top);
    Engine::DestroyImmediate(*top);  // destroyed by someone else while it waits
    // The dead object was on top of the waiting ones. Get passes over it and takes the other, so
    // Count goes from 2 to 1 without a new object being made.
    Engine::GameObject* next = pool.Get();
    EXPECT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(pool.Count(), 1);
    pool.Release(next);
    // Now the last waiting element is dead as well, and Clear has to forget it without calling
    // DestroyElement, which would read its name.
    Engine::DestroyImmediate(*next);
    pool.calls.clear();
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.calls.empty());
}

TEST_F(GameObjectPoolTest, AnElementOverTheLimitIsReturnedThenDestroyed)
{
    pool.SetMaximumInactiveElements(1);
    Engine::GameObject* first = pool.Get();
    Engine::GameObject* second = pool.Get();
    // Both objects start out as "Pooled"; separate names let the log show which one was destroyed.
    first->name = "first";
    second->name = "second";
    pool.calls.clear();
    pool.Release(first);
    pool.Release(second);
    EXPECT_EQ(pool.calls, (std::vector<std::string>{"returned first", "returned second", "destroy second"}));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.Count(), 1);
}

}  // namespace
