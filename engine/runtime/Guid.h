#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A 128-bit globally unique identifier, held as its 16 bytes in text order.
///
/// The text form is 32 hexadecimal digits in groups of 8-4-4-4-12 joined by "-"; ordering follows the bytes,
/// which is the order of the lower-case text.
class Guid {
public:
    /// Construct the empty identifier (all zero).
    constexpr Guid() = default;
    /// Construct from 16 bytes in text order.
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : bytes(bytes) {}

    /// Return a fresh random identifier (version 4, RFC 4122 variant) from the operating system's random source.
    [[nodiscard]] static Guid NewGuid();
    /// Return the empty identifier "00000000-0000-0000-0000-000000000000".
    [[nodiscard]] static constexpr Guid Empty() { return Guid(); }
    /// Parse the 36-character text form in either letter case; none for anything else (braces, spaces, 32 digits).
    [[nodiscard]] static std::optional<Guid> TryParse(std::string_view text);

    /// Return the lower-case 36-character text form.
    [[nodiscard]] std::string ToString() const;
    /// Return the 16 bytes in text order.
    [[nodiscard]] constexpr const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }

    /// Compare two identifiers by their bytes.
    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    /// Order two identifiers by their bytes.
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes{};
};

}  // namespace Engine

/// Hash of an identifier, so it can key unordered containers.
template <>
struct std::hash<Engine::Guid> {
    std::size_t operator()(const Engine::Guid& guid) const noexcept;
};
