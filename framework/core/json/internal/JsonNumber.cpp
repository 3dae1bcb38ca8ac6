#include "framework/core/json/internal/JsonNumber.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <system_error>

namespace Halvern::Serialization::Json::internal {

namespace {

template <class F>
struct ExactScale;

template <>
struct ExactScale<double> {
    static constexpr int kMaxDigits = 15;  // below 2^53
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

template <>
struct ExactScale<float> {
    static constexpr int kMaxDigits = 7;  // below 2^24
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};

bool IsDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// The fast path: none when the text has too many digits, a power out of reach, or is no JSON number.
template <class F>
std::optional<F> ReadShortDecimal(std::string_view text)
{
    // One rounding per operation needs arithmetic in the type itself, without excess precision.
    if constexpr (FLT_EVAL_METHOD != 0) return std::nullopt;
    constexpr int kMaxPower = static_cast<int>(std::size(ExactScale<F>::kPowers)) - 1;
    // A text longer than the digits allowed, a sign and a point has too many digits but for an exponent or
    // leading zeros: not worth a look.
    if (text.size() > ExactScale<F>::kMaxDigits + 2) return std::nullopt;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at < end && *at == '-';
    if (negative) ++at;
    if (at == end || !IsDigit(*at)) return std::nullopt;
    std::uint64_t significand = 0;
    int digits = 0;    // significant digits, leading zeros not counted
    int exponent = 0;  // of ten, applied to the significand
    const auto take = [&](char c) {
        if (significand == 0 && c == '0') return true;
        significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
        return ++digits <= ExactScale<F>::kMaxDigits;
    };
    if (*at == '0') {
        if (++at < end && IsDigit(*at)) return std::nullopt;  // no leading zeros in JSON
    } else {
        for (; at < end && IsDigit(*at); ++at) {
            if (!take(*at)) return std::nullopt;
        }
    }
    if (at < end && *at == '.') {
        if (++at == end || !IsDigit(*at)) return std::nullopt;
        for (; at < end && IsDigit(*at); ++at) {
            if (!take(*at)) return std::nullopt;
            --exponent;
        }
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool negativeExponent = at < end && *at == '-';
        if (at < end && (*at == '-' || *at == '+')) ++at;
        if (at == end || !IsDigit(*at)) return std::nullopt;
        int written = 0;
        for (; at < end && IsDigit(*at); ++at) {
            written = written * 10 + (*at - '0');
            if (written > 1000) return std::nullopt;  // far beyond any exact power: leave it to from_chars
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != end) return std::nullopt;
    F value = static_cast<F>(significand);  // exact
    if (significand != 0) {
        if (exponent < -kMaxPower || exponent > kMaxPower) return std::nullopt;
        value = exponent < 0 ? value / ExactScale<F>::kPowers[-exponent] : value * ExactScale<F>::kPowers[exponent];
    }
    return negative ? -value : value;
}

// from_chars reads more than the JSON grammar: "inf" and "nan", leading zeros, a point with no digit after it
// ("1.", "1.e5", ".5"). A text it reads whole is a JSON number exactly when it starts with a digit (after a '-'),
// that digit is no leading zero, and a point in it is followed by a digit.
bool HasJsonForm(std::string_view text)
{
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    if (first >= text.size() || !IsDigit(text[first])) return false;
    if (text[first] == '0' && first + 1 < text.size() && IsDigit(text[first + 1])) return false;
    const std::size_t point = text.find('.');
    return point == std::string_view::npos || (point + 1 < text.size() && IsDigit(text[point + 1]));
}

template <class F>
std::optional<F> ReadNumber(std::string_view text)
{
    if (std::optional<F> quick = ReadShortDecimal<F>(text)) return quick;
    F value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !HasJsonForm(text)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ReadJsonDouble(std::string_view text)
{
    return ReadNumber<double>(text);
}

std::optional<float> ReadJsonFloat(std::string_view text)
{
    return ReadNumber<float>(text);
}

}  // namespace Halvern::Serialization::Json::internal
