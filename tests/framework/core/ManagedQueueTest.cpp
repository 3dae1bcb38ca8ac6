/*
 * Checks a first-in, first-out queue that also allows removal from the middle. The tests compare
 * the remaining elements in order after removals, and expect an InvalidOperationError when an
 * empty queue is read.
 */
#include "framework/core/ManagedQueue.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"

namespace {

// Copies by iterating, front element first, so looking at the queue does not consume it.
std::vector<int> Contents(const Halvern::ManagedQueue<int>& queue)
{
    return std::vector<int>(queue.begin(), queue.end());
}

TEST(ManagedQueueTest, ServesFirstInFirstOut)
{
    Halvern::ManagedQueue<int> queue;
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Enqueue(3);
    EXPECT_EQ(queue.Peek(), 1);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Count(), 1);
}

TEST(ManagedQueueTest, RemovesFromTheMiddleKeepingTheOrder)
{
    Halvern::ManagedQueue<int> queue;
    for (int value : {5, 1, 7, 1, 8, 2})
        queue.Enqueue(value);
    EXPECT_TRUE(queue.Remove(1));  // the first equal element only
    EXPECT_EQ(Contents(queue), (std::vector<int>{5, 7, 1, 8, 2}));
    EXPECT_FALSE(queue.Remove(4));
    // Of 5, 7, 1, 8, 2 the odd values 5, 7 and 1 go; the result is the number removed.
    EXPECT_EQ(queue.RemoveAllMatching([](int value) { return value % 2 == 1; }), 3u);
    EXPECT_EQ(Contents(queue), (std::vector<int>{8, 2}));
    EXPECT_TRUE(queue.Contains(2));
    EXPECT_FALSE(queue.Contains(7));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}

TEST(ManagedQueueTest, RemovesTheSameObjectNotAnEqualLookingOne)
{
    Halvern::ManagedQueue<std::shared_ptr<int>> queue;
    auto first = std::make_shared<int>(1);
    // Holds an equal number in a different object. Shared pointers compare by address, so this one
    // does not match.
    auto twin = std::make_shared<int>(1);
    queue.Enqueue(first);
    EXPECT_FALSE(queue.Remove(twin));
    EXPECT_TRUE(queue.Remove(first));
}

TEST(ManagedQueueTest, DequeueAndPeekOfAnEmptyQueueFail)
{
    Halvern::ManagedQueue<int> queue;
    EXPECT_THROW((void)queue.Dequeue(), Halvern::InvalidOperationError);
    EXPECT_THROW((void)queue.Peek(), Halvern::InvalidOperationError);
}

}  // namespace
