#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Game {

/// The display text of money amounts: from 1000 on, the amount in units of the largest power 10^(3k) it reaches,
/// truncated (never rounded up) to the decimals asked for and followed by that power's suffix ("1.23k", "1.5M");
/// below 1000, negative amounts included, the whole number with thousands grouped ("999", "-1,500"). Numbers are
/// in the invariant culture: "." before decimals and "," between groups. Any thread (it holds no state).
class Currency {
public:
    /// The suffixes of 10^3 ("k") up to 10^60 ("Nod"): entry k - 1 stands for 10^(3k).
    static constexpr std::array<std::string_view, 20> suffixes{"k",   "M",   "B",   "T",   "Qd",  "Qi", "Sx",
                                                               "Sp",  "Oc",  "No",  "Dc",  "Ud",  "Dd", "Td",
                                                               "Qud", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

    Currency() = delete;

    /// Return the display text of `value`: "$" first when `useSymbol`, then, for a value of at least 1000,
    /// floor(value / (p / 10^decimalPlaces)) / 10^decimalPlaces in its shortest decimal form and the suffix of the
    /// largest power p = 10^(3k) that the value reaches (1999 with 1 decimal reads "1.9k"); below that the value
    /// rounded to a whole number with grouping (999.6 reads "1,000"). Decimal places below 0 count as 0.
    [[nodiscard]] static std::string Format(double value, int decimalPlaces, bool useSymbol);
    /// Return the suffix of the largest power 10^(3k) that `value` reaches, or the empty text below 1000.
    [[nodiscard]] static std::string GetSuffix(double value);
    /// Return 10^(3k) for the suffix of number k, or 1 for a text that is no suffix.
    [[nodiscard]] static double GetSuffixMultiplier(std::string_view suffix);
};

}  // namespace Game
