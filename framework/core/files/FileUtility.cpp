/*
 * Reads, writes, moves and deletes files and folders named by a path inside one of several base
 * folders. Each such operation first resolves the path to a full one, refusing any that would
 * leave its folder, and operations that change something also refuse the packaged folder. Internal
 * file-system functions then do the reading and changing and return an errno value, from which the
 * log text and the status are made. Asynchronous writes resolve the path on the calling thread and
 * leave only the write itself to the worker pool. Nothing is remembered between calls.
 */
#include "framework/core/files/FileUtility.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/net/WorkerPool.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/engine_host/Application.h"
#include "framework/core/files/internal/FileSystem.h"

namespace Halvern::Utility {

namespace {

namespace Fs = internal;

constexpr std::string_view kWriteToStreamingAssets = "You can't write to Streaming assets in runtime!";
constexpr std::string_view kModifyStreamingAssets = "You can't modify Streaming Assets in runtime!";
constexpr std::string_view kOccupied = "Cannot move file to the occupied path.";
constexpr std::string_view kNoParent = "Can't get parent directory of target path ";
constexpr std::string_view kOutsideFolder =
    "Refused the path '{0}': a path in {1} must be relative and stay inside it.";
constexpr std::string_view kParentSegment = "Refused the path '{0}': '..' segments are not allowed.";
constexpr std::string_view kNoFolder = "Can't resolve the path '{0}': the {1} folder is not set.";
constexpr std::string_view kWriteFailed = "Can't write the file {0}: {1}";
constexpr std::string_view kReadFailed = "Can't read the file {0}: {1}";
constexpr std::string_view kMoveFailed = "Can't move the file {0} to {1}: {2}";
constexpr std::string_view kDeleteFailed = "Can't delete the file {0}: {1}";
constexpr std::string_view kCreateDirectoryFailed = "Can't create the directory {0}: {1}";
constexpr std::string_view kDeleteDirectoryFailed = "Can't delete the directory {0}: {1}";
constexpr std::string_view kCallbackFailed = "Exception in the callback of an asynchronous file write:\n{0}";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The bits added by the conversion to an HRESULT and taken away by the conversion back. The low 16
// bits are zero, so codes up to 0xFFFF keep their own bits.
constexpr std::uint32_t kHResultPrefix = 0x80070000u;

// The empty result for an unknown value is also what ValidateTarget tests, so a new enumerator
// without a case here would be refused everywhere.
std::string_view TargetName(TargetDirectory target)
{
    switch (target) {
        case TargetDirectory::Global:
            return "Global";
        case TargetDirectory::DataPath:
            return "DataPath";
        case TargetDirectory::PersistentDataPath:
            return "PersistentDataPath";
        case TargetDirectory::Cache:
            return "Cache";
        case TargetDirectory::StreamingAssets:
            return "StreamingAssets";
    }
    return "";
}

// A value outside the enumeration is a caller's fault: raised (or, with exceptions off, logged and refused).
bool ValidateTarget(TargetDirectory target)
{
    if (!TargetName(target).empty()) return true;
    Exceptions::Throw(
        ArgumentOutOfRangeError("targetDirectory", "Specified argument was out of the range of valid values."));
    // Reached only when the throw above returns, which it does with exceptions off; callers then
    // treat the target as refused.
    return false;
}

// Backslashes count as separators too: a path from a server may be written for another platform.
bool HasParentSegment(std::string_view path)
{
    std::size_t start = 0;
    // The bound includes the size itself, because a path that ends in a separator has one last,
    // empty segment starting there. For "a/../b" the segments are "a" and "..", and the search
    // stops at the second; "a..b" is a single segment and passes.
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

// Tests for both path styles whatever the platform: "/x", "\x" and "C:x" all count as absolute. A
// drive letter is enough without a slash after it, since such a path does not start from the base
// folder either.
bool IsAbsolute(std::string_view path)
{
    if (path.empty()) return false;
    if (path.front() == '/' || path.front() == '\\') return true;
    const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter;
}

// The folders come from the record published at start-up, which any thread may read.
std::string FolderOf(TargetDirectory target)
{
    using Halvern::Engine::Application;
    switch (target) {
        case TargetDirectory::DataPath:
            return Application::DataPath();
        case TargetDirectory::PersistentDataPath:
            return Application::PersistentDataPath();
        case TargetDirectory::Cache:
            return Application::TemporaryCachePath();
        // Stands for StreamingAssets: Global has returned before the only call of this function,
        // and unknown values were refused before that.
        default:
            return Application::StreamingAssetsPath();
    }
}

// ENOTDIR means that a parent in the path is a file, so the wanted file cannot exist there either.
bool IsMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// Fits only the formats with two places, the path and the reason. A failed move has two paths, so
// MoveFile writes its own log line.
FileStatus LogFailure(std::string_view format, const std::string& path, int error)
{
    HALVERN_LOG.ErrorFormat(format, path, Fs::ErrorText(error));
    return Fs::StatusOfError(error);
}

// Write `bytes` to an already resolved path: parent folder first, then the file.
FileStatus WriteResolved(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "save.txt" has no parent. It can get here only with the Global target,
    // as the others put a folder in front.
    if (parent.empty()) {
        HALVERN_LOG.Error(std::string(kNoParent) + path);
        return FileStatus::Refused;
    }
    // The folder must exist before the file can be opened for writing. A failure here is reported
    // with the folder's path, not the file's, so the log shows which step went wrong.
    if (int error = Fs::CreateDirectories(parent.string()))
        return LogFailure(kCreateDirectoryFailed, parent.string(), error);
    if (int error = Fs::WriteWholeFile(path, bytes)) return LogFailure(kWriteFailed, path, error);
    return FileStatus::Ok;
}

// Resolve for a write: refuses the packaged folder; none when refused (logged).
std::optional<std::string> ResolveForWrite(std::string_view relativePath, TargetDirectory target)
{
    if (!ValidateTarget(target)) return std::nullopt;
    if (target == TargetDirectory::StreamingAssets) {
        HALVERN_LOG.Error(kWriteToStreamingAssets);
        return std::nullopt;
    }
    return FileUtility::GetGlobalPathToFile(relativePath, target);
}

// Resolve for a move, a delete or a folder operation: refuses the packaged folder; none when refused (logged).
std::optional<std::string> ResolveForChange(std::string_view relativePath, TargetDirectory target)
{
    if (!ValidateTarget(target)) return std::nullopt;
    if (target == TargetDirectory::StreamingAssets) {
        HALVERN_LOG.Error(kModifyStreamingAssets);
        return std::nullopt;
    }
    return FileUtility::GetGlobalPathToFile(relativePath, target);
}

// Packaged text is read line by line and every line ends with "\n", the last one included.
std::string AsPackagedText(std::string_view bytes)
{
    std::string text;
    // One extra byte is enough: each line ending becomes a single "\n", which never lengthens the
    // text, and only an unterminated last line gains a character.
    text.reserve(bytes.size() + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        text.append(bytes.substr(start, end - start));
        text.push_back('\n');
        // Steps over the second half of a "\r\n" pair so that it does not count as another, empty
        // line. "a\r\nb" gives "a\n" with the next start at 3, then "b\n"; a lone "\r" also ends a
        // line, and "a\n\nb" keeps its empty line.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return text;
}

// Read the bytes of a resolved path: `Ok`, `NotFound` (not logged) or the logged reason.
FileStatus ReadResolved(const std::string& path, TargetDirectory target, std::string& bytes)
{
    // A missing file is left to the caller to report, since looking for an optional file is no
    // error; other failures are logged here, once.
    const int error = Fs::ReadWholeFile(path, bytes);
    if (IsMissing(error)) return FileStatus::NotFound;
    if (error != 0) return LogFailure(kReadFailed, path, error);
    if (target == TargetDirectory::StreamingAssets && bytes.empty()) return FileStatus::NotFound;  // as packaged
    return FileStatus::Ok;
}

void RunCallback(const std::function<void(FileStatus)>& callback, FileStatus status)
{
    if (!callback) return;
    try {
        callback(status);
    } catch (...) {  // the callback runs on a worker thread: nothing may escape
        HALVERN_LOG.ErrorFormat(kCallbackFailed, Halvern::FullErrorText(std::current_exception()));
    }
}

void WriteAsync(std::string_view relativePath, std::string bytes, TargetDirectory target,
                std::function<void(FileStatus)> callback)
{
    // Resolving here means that a refused path is reported before this function returns, with the
    // callback run on the calling thread. The worker gets a full path and does not depend on the
    // caller's string view.
    std::optional<std::string> path = ResolveForWrite(relativePath, target);
    if (!path) {
        RunCallback(callback, FileStatus::Refused);
        return;
    }
    // The job is shared so that it outlives a rejected Enqueue: the queue is given only a small
    // lambda holding the pointer, and the same job, with its path and bytes, can still be run
    // here. The callback is captured by copy, and runs after the write has ended, with its status.
    auto job = std::make_shared<std::function<void()>>([path = std::move(*path), bytes = std::move(bytes), callback] {
        RunCallback(callback, WriteResolved(path, bytes));
    });
    // Without a worker (the process is ending), the write still happens, on this thread.
    if (!::Engine::WorkerPool::Shared().Enqueue([job] { (*job)(); })) (*job)();
}

}  // namespace

// The one place where a path is joined to its folder, so the checks here cover every operation.
// Their order matters: parent segments are refused even for Global, while the absolute-path test
// comes after Global has returned, because a Global path may be absolute.
std::optional<std::string> FileUtility::GetGlobalPathToFile(std::string_view relativePath, TargetDirectory target)
{
    if (!ValidateTarget(target)) return std::nullopt;
    const std::string path(relativePath);
    if (path.find('\0') != std::string::npos || HasParentSegment(path)) {
        HALVERN_LOG.ErrorFormat(kParentSegment, path);
        return std::nullopt;
    }
    if (target == TargetDirectory::Global) return path;
    // Joining with std::filesystem drops the left side when the right side is absolute: "/data"
    // joined with "/etc/x" is "/etc/x". Without this test such a path would leave the folder.
    if (IsAbsolute(path)) {
        HALVERN_LOG.ErrorFormat(kOutsideFolder, path, TargetName(target));
        return std::nullopt;
    }
    const std::string folder = FolderOf(target);
    if (folder.empty()) {
        HALVERN_LOG.ErrorFormat(kNoFolder, path, TargetName(target));
        return std::nullopt;
    }
    // An empty path names the folder itself. Joining it would add a trailing separator, and the
    // parent of "/data/" is "/data" rather than "/".
    if (path.empty()) return folder;
    return (std::filesystem::path(folder) / path).string();
}

bool FileUtility::FileExists(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> path = GetGlobalPathToFile(relativePath, target);
    if (!path) return false;
    std::error_code error;
    // The overload with an error code does not throw on a system error; a path that cannot be
    // examined is reported as not being a file.
    if (!std::filesystem::is_regular_file(*path, error)) return false;
    // An empty packaged entry counts as missing, as it does inside a package.
    return target != TargetDirectory::StreamingAssets || std::filesystem::file_size(*path, error) > 0;
}

bool FileUtility::DirectoryExists(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> path = GetGlobalPathToFile(relativePath, target);
    std::error_code error;
    return path && std::filesystem::is_directory(*path, error);
}

TextFileResult FileUtility::ReadTextFile(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> path = GetGlobalPathToFile(relativePath, target);
    if (!path) return {FileStatus::Refused, std::nullopt};
    std::string bytes;
    const FileStatus status = ReadResolved(*path, target, bytes);
    if (status != FileStatus::Ok) return {status, std::nullopt};
    // Line endings are changed only for packaged text; files in the other folders keep theirs. The
    // byte order mark holds no "\r" or "\n", so it is still at the front for the next step to
    // remove.
    if (target == TargetDirectory::StreamingAssets) bytes = AsPackagedText(bytes);
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.erase(0, kUtf8ByteOrderMark.size());
    return {FileStatus::Ok, std::move(bytes)};
}

std::optional<std::vector<std::uint8_t>> FileUtility::ReadBinaryFile(std::string_view relativePath,
                                                                     TargetDirectory target)
{
    const std::optional<std::string> path = GetGlobalPathToFile(relativePath, target);
    if (!path) return std::nullopt;
    std::string bytes;
    // The reason is dropped here: the caller sees the same empty result for a refused path, a
    // missing file and a read error. A file of zero bytes outside the packaged folder gives an
    // empty vector instead.
    if (ReadResolved(*path, target, bytes) != FileStatus::Ok) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

FileStatus FileUtility::WriteTextFile(std::string_view relativePath, std::string_view text, TargetDirectory target)
{
    const std::optional<std::string> path = ResolveForWrite(relativePath, target);
    if (!path) return FileStatus::Refused;
    return WriteResolved(*path, text);
}

FileStatus FileUtility::WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> bytes,
                                        TargetDirectory target)
{
    const std::optional<std::string> path = ResolveForWrite(relativePath, target);
    if (!path) return FileStatus::Refused;
    // Only the view of the bytes changes, nothing is copied, and the explicit length lets zero
    // bytes within the data through.
    return WriteResolved(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void FileUtility::WriteTextFileAsync(std::string_view relativePath, std::string text, TargetDirectory target,
                                     std::function<void(FileStatus)> callback)
{
    WriteAsync(relativePath, std::move(text), target, std::move(callback));
}

void FileUtility::WriteBinaryFileAsync(std::string_view relativePath, std::vector<std::uint8_t> bytes,
                                       TargetDirectory target, std::function<void(FileStatus)> callback)
{
    // Copies the bytes into a string so that text and binary writes can share one job; the job
    // owns that copy until the write is done.
    WriteAsync(relativePath, std::string(bytes.begin(), bytes.end()), target, std::move(callback));
}

FileStatus FileUtility::MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath,
                                 TargetDirectory target)
{
    const std::optional<std::string> from = ResolveForChange(oldRelativePath, target);
    if (!from) return FileStatus::Refused;
    // The plain resolver is enough for the target, because both paths share one target folder and
    // the line above has already refused the packaged one.
    const std::optional<std::string> to = GetGlobalPathToFile(newRelativePath, target);
    if (!to) return FileStatus::Refused;
    std::error_code ignored;
    // Checked before anything is created, so a move of a missing file leaves no new, empty folders
    // at the destination. The occupied test below comes before the folder step for the same
    // reason.
    if (!std::filesystem::exists(*from, ignored)) {
        HALVERN_LOG.ErrorFormat(kMoveFailed, *from, *to, Fs::ErrorText(ENOENT));
        return FileStatus::NotFound;
    }
    if (std::filesystem::exists(*to, ignored)) {
        HALVERN_LOG.Error(kOccupied);
        return FileStatus::Refused;
    }
    const std::filesystem::path parent = std::filesystem::path(*to).parent_path();
    if (!parent.empty()) {
        if (int error = Fs::CreateDirectories(parent.string())) {
            return LogFailure(kCreateDirectoryFailed, parent.string(), error);
        }
    }
    // The no-replace rename settles a race with another writer: the target is never overwritten.
    if (int error = Fs::MoveNoReplace(*from, *to)) {
        // Another writer took the target after the test above. The result is the same as if it had
        // been there from the start, so callers handle one case.
        if (error == EEXIST) {
            HALVERN_LOG.Error(kOccupied);
            return FileStatus::Refused;
        }
        HALVERN_LOG.ErrorFormat(kMoveFailed, *from, *to, Fs::ErrorText(error));
        return Fs::StatusOfError(error);
    }
    return FileStatus::Ok;
}

FileStatus FileUtility::DeleteFile(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> path = ResolveForChange(relativePath, target);
    if (!path) return FileStatus::Refused;
    const int error = Fs::RemoveFile(*path);
    // A file that is already gone counts as deleted, so calling this twice succeeds both times,
    // also when another thread removes the file first.
    if (error == 0 || error == ENOENT) return FileStatus::Ok;
    return LogFailure(kDeleteFailed, *path, error);
}

FileStatus FileUtility::CreateDirectory(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> path = ResolveForChange(relativePath, target);
    if (!path) return FileStatus::Refused;
    if (int error = Fs::CreateDirectories(*path)) return LogFailure(kCreateDirectoryFailed, *path, error);
    return FileStatus::Ok;
}

FileStatus FileUtility::DeleteDirectory(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> path = ResolveForChange(relativePath, target);
    if (!path) return FileStatus::Refused;
    // Removes the folder with everything in it; a folder that does not exist counts as done.
    const int error = Fs::RemoveTree(*path);
    if (error == 0 || error == ENOENT) return FileStatus::Ok;
    return LogFailure(kDeleteDirectoryFailed, *path, error);
}

std::string FileUtility::CombinePath(std::initializer_list<std::string_view> segments)
{
    std::string combined;
    for (std::string_view segment : segments) {
        if (segment.empty()) continue;
        // The separator goes in front of a segment, and only when something is there already, so
        // the result gains none at either end. "a/", "" and "b" give "a/b": the empty segment is
        // skipped and the slash present is not doubled.
        if (!combined.empty() && combined.back() != '/') combined += DirectorySeparatorString;
        combined += segment;
    }
    return combined;
}

std::string FileUtility::CombinePath(const std::vector<std::string>& segments)
{
    std::string combined;
    for (const std::string& segment : segments) {
        if (segment.empty()) continue;
        if (!combined.empty() && combined.back() != '/') combined += DirectorySeparatorString;
        combined += segment;
    }
    return combined;
}

std::string FileUtility::FixPathFileProtocol(std::string_view path)
{
    if (path.find("://") != std::string_view::npos) return std::string(path);
    return std::string(FileProtocol) + std::string(path);
}

std::int32_t FileUtility::GetHResultFromErrorCode(std::int32_t errorCode)
{
    // The work is done on unsigned values because the prefix sets the top bit, which makes the
    // signed result negative. Code 0x20 becomes 0x80070020.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(errorCode) | kHResultPrefix);
}

std::int32_t FileUtility::GetErrorCodeFromHresult(std::int32_t hresult)
{
    // Exclusive or clears the prefix bits only where they are all set, so this undoes the
    // conversion above for codes up to 0xFFFF: 0x80070020 gives 0x20 again.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hresult) ^ kHResultPrefix);
}

}  // namespace Halvern::Utility
