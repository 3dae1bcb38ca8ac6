#pragma once

#include <optional>
#include <string_view>

namespace Halvern::Serialization::Json::internal {

/// Return the value of the text of a JSON number (`JsonUtility::IsValidJsonNumber`), correctly rounded as
/// std::from_chars gives it; none for any other text, and for a magnitude out of the type's range, which the
/// caller leaves to the invariant parse and its rules for overflow and underflow.
///
/// A decimal of few digits scaled by a small power of ten is read with one rounding (Clinger's exact fast path):
/// a significand of at most 15 digits (7 for float) is exact in the type, and so is 10^k up to 10^22 (10^10), so
/// one multiplication or division gives the correctly rounded result. Anything longer goes to std::from_chars.
[[nodiscard]] std::optional<double> ReadJsonDouble(std::string_view text);
/// The float counterpart of `ReadJsonDouble`.
[[nodiscard]] std::optional<float> ReadJsonFloat(std::string_view text);

}  // namespace Halvern::Serialization::Json::internal
