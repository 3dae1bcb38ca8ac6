/*
 * Turns bytes into a lower-case hexadecimal MD5 string through OpenSSL's one-shot digest call. The
 * text overload only reinterprets its characters as bytes and forwards to the byte overload, so
 * both give the same result for the same bytes.
 */
#include "framework/core/utility/CryptographyUtility.h"

#include <openssl/evp.h>

#include <array>

#include "framework/core/Log.h"

namespace Halvern::Utility {

std::string CryptographyUtility::MD5(std::string_view text)
{
    // std::string_view holds UTF-8 already: its bytes are what gets digested.
    return MD5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        HALVERN_LOG.Error("MD5 digest failed in the crypto library.");
        return {};
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(static_cast<std::size_t>(length) * 2);
    // The high four bits come first, so the byte 0xAF becomes "af"; MD5's 16 bytes give 32 digits.
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace Halvern::Utility
