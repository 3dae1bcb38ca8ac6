#pragma once

#include <string_view>

namespace Engine::internal {

/// Return the hash of a state, parameter or tag name (CRC-32 of its bytes, as a signed int).
[[nodiscard]] int HashName(std::string_view name);

}  // namespace Engine::internal
