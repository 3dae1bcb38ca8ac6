#include "game/trade/currency/Currency.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/runtime/NumberText.h"

namespace Game {

namespace {

// 10^(3k) for suffix number k = index + 1, as the nearest doubles (literals, so no power is computed).
constexpr std::array<double, 20> kPowers{1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
                                         1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60};

// The index of the largest power `value` reaches, or none below 1000 (and for NaN).
std::optional<std::size_t> LargestPower(double value)
{
    for (std::size_t index = kPowers.size(); index-- > 0;) {
        if (value / kPowers[index] >= 1) return index;
    }
    return std::nullopt;
}

}  // namespace

std::string Currency::Format(double value, int decimalPlaces, bool useSymbol)
{
    std::string text = useSymbol ? "$" : "";
    const std::optional<std::size_t> power = LargestPower(value);
    if (!power) return text + Engine::NumberText::Format(value, "N0");
    // Truncated at the decimals asked for: 1999 with 1 decimal is 19 tenths of a thousand, never 2.0k.
    const double scale = std::pow(10.0, decimalPlaces < 0 ? 0 : decimalPlaces);
    const double shown = std::floor(value / (kPowers[*power] / scale)) / scale;
    return text + Engine::NumberText::Format(shown) + std::string(suffixes[*power]);
}

std::string Currency::GetSuffix(double value)
{
    const std::optional<std::size_t> power = LargestPower(value);
    return power ? std::string(suffixes[*power]) : std::string();
}

double Currency::GetSuffixMultiplier(std::string_view suffix)
{
    for (std::size_t index = suffixes.size(); index-- > 0;) {
        if (suffixes[index] == suffix) return kPowers[index];
    }
    return 1;
}

}  // namespace Game
