#pragma once

#include <initializer_list>
#include <ostream>
#include <string>

namespace Engine::internal {

/// Return `value` in fixed notation with `decimals` digits after the point, in the invariant culture ("1.50",
/// never "1,50"), whatever locale the process or the stream carries.
std::string FormatFixed(float value, int decimals);

/// Write `values` as "(a, b, c)", each in fixed notation with `decimals` digits.
void WriteTuple(std::ostream& out, std::initializer_list<float> values, int decimals);

}  // namespace Engine::internal
