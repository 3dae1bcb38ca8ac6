#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine::internal {

/// Memory for components, by size class. Components of one size sit next to each other in the order they were
/// made, so a pass over behaviours reads memory in order instead of hopping over the whole heap; a freed block
/// waits for the next component of its size. Blocks larger than `kLargestBlock` come from the general heap.
/// Any thread.
class ComponentPool {
public:
    static constexpr std::size_t kGranule = 16;  ///< Block sizes are multiples of this, and so is their alignment.
    static constexpr std::size_t kLargestBlock = 512;  ///< Largest block size the pool keeps, in bytes.

    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;
    /// Free the pool's memory; every block of it must be free by then.
    ~ComponentPool();

    /// Return a block of at least `size` bytes, aligned to `kGranule`; throws `std::bad_alloc`.
    [[nodiscard]] void* Allocate(std::size_t size);
    /// Give back `block`, returned by `Allocate(size)` for the same `size`; nothing for null.
    void Free(void* block, std::size_t size) noexcept;

    /// Return the pool components come from. It is never destroyed, so a component may be freed at any point of
    /// the process's exit.
    static ComponentPool& Shared();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;  // freed blocks, last freed first
        std::byte* unused = nullptr;
        std::size_t unusedBytes = 0;  // left at `unused` in the newest chunk
    };
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    std::mutex mutex;
    SizeClass classes[kLargestBlock / kGranule];
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

}  // namespace Engine::internal
