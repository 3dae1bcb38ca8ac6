/*
 * Works out physical memory from the system's page count and page size, rounded down to whole MiB.
 */
#include "device/android/SystemMemory.h"

#include <unistd.h>

#include <cstdint>
#include <limits>

namespace Device::Android {

int SystemMemory::SizeMegabytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell.
    if (pages <= 0 || pageBytes <= 0) return 0;
    // Widened before multiplying, as long may have 32 bits: 2097152 pages of 4096 bytes give 8192.
    const std::uint64_t megabytes =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes) / (std::uint64_t{1} << 20);
    return megabytes > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                   : static_cast<int>(megabytes);
}

}  // namespace Device::Android
