/*
 * Reads and writes whole files in binary mode, so that line endings reach a comparison unchanged.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& path, std::string_view bytes)
{
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing forces buffered bytes out, so a late write error shows here; a failed open leaves
    // the stream failed and ends here too.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace Engine
