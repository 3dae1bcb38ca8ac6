#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Halvern::Utility {

/// Digests for integrity checks (the built-in configuration against its generated hash). Not for secrets.
class CryptographyUtility {
public:
    CryptographyUtility() = delete;

    /// Return the MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    [[nodiscard]] static std::string MD5(std::string_view text);
    /// Return the MD5 digest of the bytes as 32 lower-case hexadecimal digits. Should the digest library fail,
    /// the error is logged and the result is empty.
    [[nodiscard]] static std::string MD5(std::span<const std::uint8_t> bytes);
};

}  // namespace Halvern::Utility
