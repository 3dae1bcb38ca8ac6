/*
 * Turns a name into its reflected CRC-32, byte by byte, through a lookup table that is built at
 * compile time.
 */
#include "engine/anim/internal/AnimHash.h"

#include <array>
#include <cstdint>

namespace Engine::internal {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

int HashName(std::string_view name)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    // The final inversion undoes the starting value when no byte was read, so an empty name hashes
    // to 0.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

}  // namespace Engine::internal
