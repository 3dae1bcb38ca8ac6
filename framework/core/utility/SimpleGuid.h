#pragma once

#include <string>
#include <string_view>

namespace Halvern::Utility {

/// Short identifiers over a 62-symbol alphabet: random ones, and ones that count like numbers.
///
/// Counting treats an identifier as a number whose digits are the symbols of `Chars`, most significant first, so
/// identifiers of one length sort by creation when compared ordinally. Symbols are counted as code points; every
/// identifier made here is ASCII. Any thread.
class SimpleGuid {
public:
    /// The alphabet, whose order is the counting order: digits, upper-case letters, lower-case letters.
    static constexpr std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    SimpleGuid() = delete;

    /// Return `length` symbols drawn uniformly at random (from a generator seeded by the system for this call);
    /// empty for a length of 0 or less.
    [[nodiscard]] static std::string NewGuid(int length);
    /// Return the first identifier of a length: "0" repeated `length` times (empty for 0 or less).
    [[nodiscard]] static std::string FirstGuid(int length);
    /// Return the identifier after `previous`, growing it by one symbol after the last one ("zz" gives "000"); "0"
    /// for an empty previous.
    [[nodiscard]] static std::string NextGuid(std::string_view previous);
    /// Return the identifier after `previous`. Throws `Exception` ("Unable to create next guid within provided
    /// length.") when it would have to grow past a `maximumLength` above 0.
    [[nodiscard]] static std::string NextGuid(std::string_view previous, int maximumLength);
    /// Return `FirstGuid(length)` for a previous identifier that is empty or shorter than `length`, otherwise
    /// `NextGuid(previous, length)`.
    [[nodiscard]] static std::string NextGuidOfLength(std::string_view previous, int length);
};

}  // namespace Halvern::Utility
