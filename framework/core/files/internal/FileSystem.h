#pragma once

#include <string>
#include <string_view>

#include "framework/core/files/FileStatus.h"

namespace Halvern::Utility::internal {

// The file-system steps behind `FileUtility` and the downloads, on POSIX calls. Each asks `FileFaults` first and
// returns 0 or the `errno` value it failed with; none logs, none throws.

/// Return the status of a system error value (0 is `Ok`; ENOSPC and EDQUOT mean a full disk).
[[nodiscard]] FileStatus StatusOfError(int error);
/// Return the system's text of an error value.
[[nodiscard]] std::string ErrorText(int error);

/// Create the folder and its missing parents; 0 when it exists afterwards.
[[nodiscard]] int CreateDirectories(const std::string& path);
/// Replace the file with `bytes`: written to a temporary file beside it, flushed, then renamed over it, so a failed
/// write leaves the previous file as it was.
[[nodiscard]] int WriteWholeFile(const std::string& path, std::string_view bytes);
/// Read the whole file into `bytes`.
[[nodiscard]] int ReadWholeFile(const std::string& path, std::string& bytes);
/// Rename `from` to `to`; EEXIST when `to` is occupied, which is then left alone.
[[nodiscard]] int MoveNoReplace(const std::string& from, const std::string& to);
/// Rename `from` to `to`, replacing a file there in one step.
[[nodiscard]] int MoveReplace(const std::string& from, const std::string& to);
/// Delete a file; ENOENT when there was none.
[[nodiscard]] int RemoveFile(const std::string& path);
/// Delete a folder with its contents; ENOENT when there was none.
[[nodiscard]] int RemoveTree(const std::string& path);

/// A file written piece by piece, such as a download's part file: `Open` creates or empties it, `Close` flushes it
/// to the disk. The destructor closes a file still open without reporting.
class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    [[nodiscard]] int Open(const std::string& path);
    [[nodiscard]] int Write(std::string_view bytes);
    [[nodiscard]] int Close();

private:
    int fd = -1;
    std::string path;
};

}  // namespace Halvern::Utility::internal
