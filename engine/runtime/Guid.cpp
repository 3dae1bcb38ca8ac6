/*
 * Creates random identifiers, converts them to and from hyphenated hexadecimal text, and hashes
 * them. Bytes and text run in the same order, high digit first, so parsing what was printed gives
 * back the same bytes without any swapping.
 */
#include "engine/runtime/Guid.h"

#include <cstring>
#include <span>

#include "engine/runtime/internal/OsRandom.h"

namespace Engine {

namespace {

constexpr std::size_t kTextLength = 36;
// Indexes into the text. ToString places the same hyphens by byte index (4, 6, 8 and 10), so both
// must change together.
constexpr std::array<std::size_t, 4> kHyphens = {8, 13, 18, 23};

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHyphenPosition(std::size_t index)
{
    for (const std::size_t hyphen : kHyphens) {
        if (index == hyphen) return true;
    }
    return false;
}

}  // namespace

Guid Guid::NewGuid()
{
    std::array<std::uint8_t, 16> bytes{};
    internal::FillOsRandom(std::as_writable_bytes(std::span{bytes}));
    // The fixed bits go in after the fill, which would overwrite them; 122 random bits remain.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx: RFC 4122
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text)
{
    if (text.size() != kTextLength) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0) return std::nullopt;
        // An even nibble is the high half: "a7" stores 0xA0, then adds 7. The length check and
        // four hyphens leave 32 digits, so the index stays below 16.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(kTextLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace Engine

std::size_t std::hash<Engine::Guid>::operator()(const Engine::Guid& guid) const noexcept
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    // Copying in native byte order makes the hash differ between machines, so it suits in-memory
    // tables, not storage.
    std::memcpy(&high, guid.Bytes().data(), sizeof high);
    std::memcpy(&low, guid.Bytes().data() + sizeof high, sizeof low);
    // Mix the halves so that identifiers differing in one half only still spread over the buckets.
    return static_cast<std::size_t>(high ^ (low + 0x9E3779B97F4A7C15ull + (high << 6) + (high >> 2)));
}
