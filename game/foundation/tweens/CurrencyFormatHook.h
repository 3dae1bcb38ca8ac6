#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Game {

/// Where the counting tween `AnimCurrency` gets the soft currency's amount format (`Currency.Format`), which lives
/// in a library above this one: that library sets it when it registers, once per engine run.
///
/// Until it is set, every amount shows as the empty text and the first use logs the warning `kUnset`. The format
/// is forgotten when the engine shuts down. Main thread.
class CurrencyFormatHook {
public:
    /// The amount's display text, as `Currency.Format(value, decimalPlaces, useSymbol)` gives it.
    using Format = std::function<std::string(double value, int decimalPlaces, bool useSymbol)>;

    /// Warning logged once when an amount is formatted before the format is set.
    static constexpr std::string_view kUnset = "Currency.Format is not set: amounts show as empty text.";

    CurrencyFormatHook() = delete;

    /// Use `format` from now on (empty: unset again).
    static void Set(Format format);
    /// Return the display text of `value`, or the empty text while no format is set.
    [[nodiscard]] static std::string Apply(double value, int decimalPlaces, bool useSymbol);
};

}  // namespace Game
