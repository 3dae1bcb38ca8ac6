/*
 * Checks a queue that gives out the item with the lowest priority first, and equal ones in the
 * order they were queued, through changes of priority and a clear. Most checks empty the queue
 * with Drain and compare the order of the names.
 */
#include "monetization/crosspromo/internal/MinPriorityQueue.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Halvern::CrossPromo::internal::MinPriorityQueue;
using Names = std::vector<std::string>;

// Empties the caller's queue; Dequeue returns no value once nothing is left, which ends the loop.
Names Drain(MinPriorityQueue<std::string>& queue)
{
    Names out;
    while (std::optional<std::string> next = queue.Dequeue())
        out.push_back(*next);
    return out;
}

// The names are queued out of alphabetical order, so "c", "a", "d" at priority 2 can only come
// from the order of queuing.
TEST(MinPriorityQueueTest, LowestPriorityLeavesFirstAndEqualOnesInTheOrderQueued)
{
    MinPriorityQueue<std::string> queue;
    queue.Enqueue("c", 2);
    queue.Enqueue("a", 2);
    queue.Enqueue("b", 1);
    queue.Enqueue("d", 2);
    EXPECT_EQ(queue.Items(), (Names{"b", "c", "a", "d"}));
    EXPECT_EQ(queue.Count(), 4u);
    EXPECT_EQ(Drain(queue), (Names{"b", "c", "a", "d"}));
    EXPECT_FALSE(queue.Dequeue().has_value());
}

TEST(MinPriorityQueueTest, ANewPriorityMovesAnItemButKeepsItsPlaceAmongEquals)
{
    MinPriorityQueue<std::string> queue;
    queue.Enqueue("first", 2);
    queue.Enqueue("second", 2);
    queue.Enqueue("third", 2);
    queue.UpdatePriority("third", 1);
    queue.UpdatePriority("first", 3);
    queue.UpdatePriority("first", 2);  // back among the equals, where it was queued: still ahead of "second"
    queue.Enqueue("second", 0.5f);     // queuing a waiting item again only changes its priority
    EXPECT_EQ(queue.Priority("second"), 0.5f);
    EXPECT_FALSE(queue.Priority("absent").has_value());
    // Updating an item that isn't queued must not add it.
    queue.UpdatePriority("absent", 0);
    EXPECT_FALSE(queue.Contains("absent"));
    // The final priorities are 0.5 for "second", 1 for "third" and 2 for "first".
    EXPECT_EQ(Drain(queue), (Names{"second", "third", "first"}));
}

TEST(MinPriorityQueueTest, ClearForgetsEveryItem)
{
    MinPriorityQueue<std::string> queue;
    queue.Enqueue("a", 1);
    queue.Enqueue("b", 2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.Contains("a"));
    // "b" was queued before the clear; coming out just once shows that its old entry is gone.
    queue.Enqueue("b", 3);
    EXPECT_EQ(Drain(queue), (Names{"b"}));
}

}  // namespace
