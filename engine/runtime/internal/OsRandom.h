#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine::internal {

/// Fill `bytes` from the operating system's random source (getrandom), falling back to std::random_device when
/// the system call is unavailable. Thread-safe. Throws std::runtime_error only when both sources fail.
void FillOsRandom(std::span<std::byte> bytes);

/// Return one 32-bit value from the operating system's random source (see FillOsRandom).
[[nodiscard]] std::uint32_t OsRandomUInt();

}  // namespace Engine::internal
