/*
 * Rounds a request up to a multiple of 16 bytes and serves it from the free list of that size, or
 * failing that from the front of a 64 KiB chunk. Requests above 512 bytes bypass the pool in both
 * directions, so Free must be told the size that Allocate was given. One mutex guards lists and
 * chunks.
 */
#include "engine/internal/ComponentPool.h"

#include <new>

namespace Engine::internal {

static_assert(ComponentPool::kGranule % alignof(std::max_align_t) == 0, "blocks must suit every ordinary type");

ComponentPool::~ComponentPool() = default;

void* ComponentPool::Allocate(std::size_t size)
{
    if (size > kLargestBlock) return ::operator new(size);
    // Sizes 1 to 16 give index 0, 17 gives 1 and 512 gives 31, the last class. Zero is set apart
    // because size - 1 would wrap.
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGranule;
    const std::size_t blockBytes = (index + 1) * kGranule;
    const std::lock_guard lock(mutex);
    SizeClass& sizeClass = classes[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    // A tail too short for one block is abandoned: 48-byte blocks leave 16 of a chunk's 65536
    // bytes.
    if (sizeClass.unusedBytes < blockBytes) {
        chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
        sizeClass.unused = chunks.back().get();
        sizeClass.unusedBytes = kChunkBytes;
    }
    void* block = sizeClass.unused;
    sizeClass.unused += blockBytes;
    sizeClass.unusedBytes -= blockBytes;
    return block;
}

void ComponentPool::Free(void* block, std::size_t size) noexcept
{
    if (block == nullptr) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGranule;
    const std::lock_guard lock(mutex);
    auto* freed = new (block) FreeBlock{classes[index].free};
    classes[index].free = freed;
}

ComponentPool& ComponentPool::Shared()
{
    static auto& shared = *new ComponentPool();  // never deleted, on purpose
    return shared;
}

}  // namespace Engine::internal
