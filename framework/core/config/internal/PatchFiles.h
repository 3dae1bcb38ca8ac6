#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Halvern::Config::internal {

/// The steps of saving a patch pair, in order; a test may make any of them fail.
enum class PatchFileStep { WritePatch, WriteCounterPatch, RenamePatch, RenameCounterPatch };

/// The two files of the saved configuration patch in the persistent data folder, written as a pair.
///
/// A save writes both texts to temporary files beside the targets and then renames them over the targets, the
/// patch first; should the second rename fail, the first is undone, so a failed save leaves the previous pair in
/// place. A save cut off by a crash between the renames leaves a patch whose digest no longer matches the stored
/// patch id, which the loader detects. Every failure is logged. No persistent folder (no engine): nothing exists
/// and nothing is written. Main thread.
class PatchFiles {
public:
    PatchFiles() = delete;

    /// Return the absolute path of a file of the pair in the persistent data folder, or empty without one.
    [[nodiscard]] static std::filesystem::path PathOf(std::string_view fileName);
    /// Return whether the file exists.
    [[nodiscard]] static bool Exists(std::string_view fileName);
    /// Return the file's bytes; none when it is missing or cannot be read (a read error is logged).
    [[nodiscard]] static std::optional<std::string> Read(std::string_view fileName);
    /// Write both files as one pair; return whether both now hold the new texts. On failure the previous files
    /// are left as they were (or restored) and the temporary files are removed.
    [[nodiscard]] static bool SavePair(std::string_view patchFileName, const std::string& patchText,
                                       std::string_view counterFileName, const std::string& counterText);
    /// Delete a file when present; return whether it is gone (a failure is logged).
    static bool Delete(std::string_view fileName);

    /// Make the steps for which `fault` returns true fail as an I/O error would; empty clears it. For tests.
    static void SetFaultForTests(std::function<bool(PatchFileStep)> fault);
};

}  // namespace Halvern::Config::internal
