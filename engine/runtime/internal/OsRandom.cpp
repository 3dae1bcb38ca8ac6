/*
 * Fills memory with random bytes from the system call, handing over to std::random_device for
 * whatever is still missing. Both loops share `filled`, so bytes already obtained are kept.
 */
#include "engine/runtime/internal/OsRandom.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace Engine::internal {

void FillOsRandom(std::span<std::byte> bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // The call may deliver fewer bytes than asked or be interrupted by a signal; either way
        // the loop asks again for the rest.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            break;  // no getrandom on this kernel or sandbox: use the library's device below
        }
    }
    if (filled == bytes.size()) return;

    std::random_device device;
    while (filled < bytes.size()) {
        const unsigned int word = device();
        // The last word may be cut: 6 bytes take 4, then 2.
        const std::size_t count = std::min(sizeof word, bytes.size() - filled);
        std::memcpy(bytes.data() + filled, &word, count);
        filled += count;
    }
}

std::uint32_t OsRandomUInt()
{
    std::uint32_t value = 0;
    FillOsRandom(std::as_writable_bytes(std::span{&value, 1}));
    return value;
}

}  // namespace Engine::internal
