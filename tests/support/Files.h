#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Return every byte of the file at `path`, or "<missing>" when it cannot be read, so that a comparison with the
/// expected text shows a missing file as such (an empty file reads as "").
[[nodiscard]] std::string Slurp(const std::filesystem::path& path);

/// Make `bytes` the whole content of the file at `path`, creating the folders above it; throws
/// `std::runtime_error` when the file cannot be written, so that a test never runs on a file it did not get.
void Put(const std::filesystem::path& path, std::string_view bytes);

}  // namespace Engine
