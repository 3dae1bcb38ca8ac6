/*
 * Checks the pool that hands out memory for components: the spacing and alignment of its blocks,
 * the reuse of freed ones, sizes too large for it, and use from several threads. Free is given the
 * size along with the block, so callers have to remember what they asked for. The last test goes
 * through the engine instead, to see that a component type with a stricter alignment still gets
 * it.
 */
#include "engine/internal/ComponentPool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::internal::ComponentPool;

// Integers allow the subtraction and remainder used below, since subtracting pointers into
// separate objects is undefined in C++.
std::uintptr_t Address(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

struct StrideCase {
    const char* name;
    std::size_t size;
    std::size_t stride;  // bytes from one block to the next of the same size
};

class ComponentPoolStrideTest : public testing::TestWithParam<StrideCase> {
protected:
    ComponentPool pool;
};

TEST_P(ComponentPoolStrideTest, BlocksOfOneSizeFollowEachOther)
{
    std::vector<void*> blocks;
    // The pool is new and nothing is freed in between, so no reused block can break the even
    // spacing.
    for (int i = 0; i < 100; ++i)
        blocks.push_back(pool.Allocate(GetParam().size));
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_EQ(Address(blocks[i]) - Address(blocks[i - 1]), GetParam().stride) << "block " << i;
    for (void* block : blocks) {
        EXPECT_EQ(Address(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0xAB, GetParam().size);  // the whole size is ours (AddressSanitizer checks it)
    }
    for (void* block : blocks)
        pool.Free(block, GetParam().size);
}

// The stride is the size rounded up to a multiple of 16, and at least 16: 0 gives 16, 17 gives 32
// and 120 gives 128.
INSTANTIATE_TEST_SUITE_P(Sizes, ComponentPoolStrideTest,
                         testing::Values(StrideCase{"Zero", 0, 16}, StrideCase{"One", 1, 16},
                                         StrideCase{"OneGranule", 16, 16}, StrideCase{"JustOver", 17, 32},
                                         StrideCase{"Behaviour", 120, 128}, StrideCase{"Largest", 512, 512}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentPoolTest, AFreedBlockServesTheNextOfItsSizeOnly)
{
    ComponentPool pool;
    void* first = pool.Allocate(100);
    void* other = pool.Allocate(200);
    pool.Free(first, 100);
    // A freed block of the smaller class is waiting, but it would be too short for 200 bytes.
    void* wider = pool.Allocate(200);
    EXPECT_NE(wider, first);
    // Both sizes round up to 112, so the block freed as 100 comes back for 97.
    EXPECT_EQ(pool.Allocate(97), first);  // 97 and 100 share a size class
    pool.Free(first, 97);
    pool.Free(other, 200);
    pool.Free(wider, 200);
}

TEST(ComponentPoolTest, LargerBlocksComeFromTheHeap)
{
    ComponentPool pool;
    // One byte over the limit takes the other path, and Free must choose the same path from the
    // size it is given.
    void* large = pool.Allocate(ComponentPool::kLargestBlock + 1);
    void* next = pool.Allocate(ComponentPool::kLargestBlock + 1);
    std::memset(large, 0, ComponentPool::kLargestBlock + 1);
    std::memset(next, 0, ComponentPool::kLargestBlock + 1);
    pool.Free(large, ComponentPool::kLargestBlock + 1);
    pool.Free(next, ComponentPool::kLargestBlock + 1);
    pool.Free(nullptr, 64);  // nothing
}

TEST(ComponentPoolTest, ThreadsGetBlocksOfTheirOwn)
{
    ComponentPool pool;
    constexpr int kThreads = 4;
    constexpr int kBlocks = 2000;
    std::vector<std::vector<void*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only to its own list, and taken has its full length beforehand, so
        // these references stay valid.
        threads.emplace_back([&pool, &mine = taken[t], t] {
            for (int i = 0; i < kBlocks; ++i) {
                void* block = pool.Allocate(48);
                std::memset(block, t, 48);
                mine.push_back(block);
                // This returns 667 of the 2000 blocks, so each thread keeps 1333.
                if (i % 3 == 0) {  // give some back, to mix freeing into the allocations
                    pool.Free(mine.back(), 48);
                    mine.pop_back();
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<void*> distinct;
    for (const auto& mine : taken)
        distinct.insert(mine.begin(), mine.end());
    std::size_t total = 0;
    for (const auto& mine : taken)
        total += mine.size();
    // A set drops duplicates, so equal counts mean that no two live blocks share an address.
    EXPECT_EQ(distinct.size(), total);
    // The main thread frees what the others allocated, so a block may be returned from a different
    // thread.
    for (const auto& mine : taken) {
        for (void* block : mine)
            pool.Free(block, 48);
    }
}

/// A component whose type asks for more alignment than the pool's blocks have.
class alignas(64) Wide final : public Engine::Behaviour {
public:
    std::byte payload[64] = {};
};

TEST(ComponentAllocationTest, OverAlignedComponentsGetTheirAlignment)
{
    Engine::TestEngine engine;
    std::vector<Engine::Ref<Wide>> wides;
    for (int i = 0; i < 8; ++i) {
        Wide& wide = engine.CreateObject("Wide").AddComponent<Wide>();
        EXPECT_EQ(Address(&wide) % alignof(Wide), 0u);
        wides.emplace_back(wide);
    }
    for (auto& wide : wides)
        Engine::Destroy(*wide);
    // Destroyed components are gone after a step, so the refs are tested only then.
    engine.Step();
    for (auto& wide : wides)
        EXPECT_FALSE(wide);
}

}  // namespace
