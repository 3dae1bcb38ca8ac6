#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/files/FileStatus.h"
#include "framework/core/files/TargetDirectory.h"
#include "framework/core/files/TextFileResult.h"

namespace Halvern::Utility {

/// The framework's one way to name, read, write, move and delete files: every path is relative to a
/// `TargetDirectory`.
///
/// Paths come from configuration, server data and URLs, so they are confined: a relative path may neither be
/// absolute nor contain a ".." segment, and a `Global` path may be absolute but never contain "..". A path that
/// breaks the rule resolves to none, and every operation on it is `Refused` (logged). `StreamingAssets` is a
/// read-only folder packaged with the application (`Halvern::Engine::Application::StreamingAssetsPath()`): writing,
/// moving and deleting there are refused.
///
/// Every write, move, delete and folder operation returns a status and logs each failure with the path and the
/// reason: a write that never happened must not look like success. A full disk (ENOSPC, EDQUOT) is `NoSpace`.
/// Writes replace a file in one step (a temporary file beside it, renamed over it), so a failed write keeps the
/// previous file. An invalid `TargetDirectory` value is passed to `Exceptions::Throw` as an
/// `ArgumentOutOfRangeError` naming "targetDirectory"; when that returns, the operation is refused.
/// Any thread: the folders are read from the application's record of paths, published once at start-up.
class FileUtility {
public:
    static constexpr std::string_view FileProtocol = "file://";
    static constexpr std::string_view DirectorySeparatorString = "/";

    /// Return the absolute path of `relativePath` in `target` (for `Global`, the path unchanged); none, logged,
    /// when the path is refused or the folder is not configured.
    [[nodiscard]] static std::optional<std::string> GetGlobalPathToFile(std::string_view relativePath,
                                                                        TargetDirectory target);
    /// Return whether the file exists (an empty packaged file counts as missing); false for a refused path.
    [[nodiscard]] static bool FileExists(std::string_view relativePath, TargetDirectory target);
    /// Return whether the folder exists; false for a refused path.
    [[nodiscard]] static bool DirectoryExists(std::string_view relativePath, TargetDirectory target);

    /// Read the file as UTF-8 text (a leading byte-order mark dropped); packaged files are read line by line, with
    /// "\n" after every line. None and `NotFound` when it is missing; none and the reason when it cannot be read.
    [[nodiscard]] static TextFileResult ReadTextFile(std::string_view relativePath, TargetDirectory target);
    /// Read the file's bytes; none when it is missing or cannot be read (errors other than a missing file are
    /// logged).
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadBinaryFile(std::string_view relativePath,
                                                                                 TargetDirectory target);

    /// Write the text as UTF-8 without a byte-order mark, creating missing folders and replacing the file.
    [[nodiscard]] static FileStatus WriteTextFile(std::string_view relativePath, std::string_view text,
                                                  TargetDirectory target);
    /// Write the bytes, creating missing folders and replacing the file. `StreamingAssets` logs "You can't write to
    /// Streaming assets in runtime!"; a path without a parent folder logs "Can't get parent directory of target
    /// path " and the path; both are `Refused`.
    [[nodiscard]] static FileStatus WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> bytes,
                                                    TargetDirectory target);
    /// Write the text on a worker thread; `callback` (may be empty) gets the status on that thread once the file is
    /// written. The path is resolved on the calling thread.
    static void WriteTextFileAsync(std::string_view relativePath, std::string text, TargetDirectory target,
                                   std::function<void(FileStatus)> callback);
    /// Write the bytes on a worker thread, as `WriteTextFileAsync`.
    static void WriteBinaryFileAsync(std::string_view relativePath, std::vector<std::uint8_t> bytes,
                                     TargetDirectory target, std::function<void(FileStatus)> callback);

    /// Move a file within `target`, creating the new path's folders. A missing source is `NotFound`; an occupied
    /// target logs "Cannot move file to the occupied path." and is `Refused`, leaving both files;
    /// `StreamingAssets` logs "You can't modify Streaming Assets in runtime!" and is `Refused`.
    [[nodiscard]] static FileStatus MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                                             TargetDirectory target);
    /// Delete the file when present (a missing one is `Ok`).
    [[nodiscard]] static FileStatus DeleteFile(std::string_view relativePath, TargetDirectory target);
    /// Create the folder and its parents when missing.
    [[nodiscard]] static FileStatus CreateDirectory(std::string_view relativePath, TargetDirectory target);
    /// Delete the folder with its contents when present (a missing one is `Ok`).
    [[nodiscard]] static FileStatus DeleteDirectory(std::string_view relativePath, TargetDirectory target);

    /// Join the non-empty segments with "/", adding it only where a segment does not already end with "/", and
    /// not after the last one: ("file://", "/abs") gives "file:///abs"; ("a", "", "b") gives "a/b".
    [[nodiscard]] static std::string CombinePath(std::initializer_list<std::string_view> segments);
    /// The same for a list of segments.
    [[nodiscard]] static std::string CombinePath(const std::vector<std::string>& segments);
    /// Return the path itself when it contains "://", else "file://" followed by it.
    [[nodiscard]] static std::string FixPathFileProtocol(std::string_view path);
    /// Return the operating-system error code combined (bitwise or) with the prefix 0x80070000.
    [[nodiscard]] static std::int32_t GetHResultFromErrorCode(std::int32_t errorCode);
    /// Return the value with the prefix 0x80070000 removed (bitwise exclusive or).
    [[nodiscard]] static std::int32_t GetErrorCodeFromHresult(std::int32_t hresult);
};

}  // namespace Halvern::Utility
