/*
 * Compares the reported memory size with the kernel's own figure, read independently from
 * /proc/meminfo.
 */
#include "device/android/SystemMemory.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SystemMemory, IsTheKernelsTotalMemoryInWholeMegabytes)
{
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    while (meminfo >> label && label != "MemTotal:") {
        // Skips the rest of the line, so the next read begins at a label.
        meminfo.ignore(1024, '\n');
    }
    ASSERT_EQ(label, "MemTotal:");
    meminfo >> kilobytes;
    EXPECT_EQ(Device::Android::SystemMemory::SizeMegabytes(), kilobytes / 1024);
    EXPECT_GT(Device::Android::SystemMemory::SizeMegabytes(), 0);
}

}  // namespace
