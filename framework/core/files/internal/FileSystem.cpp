/*
 * Carries out file and folder work with POSIX calls and `std::filesystem`, reporting each outcome
 * as 0 or an `errno` value that `StatusOfError` sorts into a status. Operations that open, write,
 * move, create or delete ask `FileFaults::Check` first, and a non-zero answer is returned before
 * the disk is touched. `WriteWholeFile` and `FileWriter` share `WriteAll` and `FlushAndClose`, but
 * the first fills a temporary file while the second writes straight into its target, where a
 * partial file can remain. A `FileWriter` is used in the order `Open`, `Write` as often as needed,
 * `Close`.
 */
#include "framework/core/files/internal/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/core/files/FileFaults.h"

namespace Halvern::Utility::internal {

namespace {

using Operation = FileFaults::Operation;

constexpr mode_t kFileMode = 0644;

// `write` may take only part of the bytes, so the loop drops what was taken and offers the rest:
// if 4 of 10 bytes are accepted, the next call gets the last 6. Empty input makes no call and
// returns 0.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before any byte was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Flush and close; the first error wins (a full disk may show only here).
int FlushAndClose(int fd)
{
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // The descriptor is closed even when the flush failed, or it would leak.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The process id separates processes and the counter separates calls and threads: in process 71
// the first call for "a.txt" gives "a.txt.tmp-71-0". Adding only a suffix keeps the file in the
// target's folder, since `rename` cannot cross file systems.
std::string TemporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

FileStatus StatusOfError(int error)
{
    switch (error) {
        case 0:
            return FileStatus::Ok;
        case ENOSPC:
        case EDQUOT:
            return FileStatus::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileStatus::AccessDenied;
        case ENOENT:
        // A parent that is a file, not a folder, means nothing can exist below it, so it counts as
        // missing too.
        case ENOTDIR:
            return FileStatus::NotFound;
        default:
            return FileStatus::IoError;
    }
}

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

int CreateDirectories(const std::string& path)
{
    if (int fault = FileFaults::Check(Operation::CreateDirectory, path)) return fault;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return error.value();
    return std::filesystem::is_directory(path, error) ? 0 : ENOTDIR;
}

int WriteWholeFile(const std::string& path, std::string_view bytes)
{
    if (int fault = FileFaults::Check(Operation::Write, path)) return fault;
    const std::string temporary = TemporaryNameFor(path);
    // `O_EXCL` makes the call fail with EEXIST when the name is already taken, so another file is
    // never overwritten.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    // Runs even after a failed write to release the descriptor, and before the rename, so the
    // final name is only given to flushed content.
    const int closed = FlushAndClose(fd);
    if (error == 0) error = closed;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

int ReadWholeFile(const std::string& path, std::string& bytes)
{
    if (int fault = FileFaults::Check(Operation::Read, path)) return fault;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Opening a folder read-only succeeds, so it has to be detected here to give EISDIR.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    bytes.clear();
    char chunk[64 * 1024];
    int error = 0;
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (got == 0) break;
        // After a later read error `bytes` keeps the chunks read so far, so callers must check the
        // result first.
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return error;
}

int MoveNoReplace(const std::string& from, const std::string& to)
{
    if (int fault = FileFaults::Check(Operation::Move, from)) return fault;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only "flag not supported" goes on to the fallback; other errors, such as EEXIST for an
    // occupied target, are final.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace flag: check first (a small window, where the flag cannot help).
    std::error_code ignored;
    if (std::filesystem::exists(to, ignored)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int MoveReplace(const std::string& from, const std::string& to)
{
    if (int fault = FileFaults::Check(Operation::Move, from)) return fault;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path)
{
    if (int fault = FileFaults::Check(Operation::Delete, path)) return fault;
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int RemoveTree(const std::string& path)
{
    if (int fault = FileFaults::Check(Operation::DeleteDirectory, path)) return fault;
    std::error_code error;
    // `remove_all` treats a missing path as success, so ENOENT has to come from this check.
    if (!std::filesystem::exists(path, error)) return error ? error.value() : ENOENT;
    std::filesystem::remove_all(path, error);
    return error ? error.value() : 0;
}

FileWriter::~FileWriter()
{
    if (fd >= 0) ::close(fd);
}

int FileWriter::Open(const std::string& target)
{
    path = target;
    if (int fault = FileFaults::Check(Operation::Write, path)) return fault;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    return fd >= 0 ? 0 : errno;
}

int FileWriter::Write(std::string_view bytes)
{
    if (fd < 0) return EBADF;
    if (int fault = FileFaults::Check(Operation::Write, path)) return fault;
    return WriteAll(fd, bytes);
}

int FileWriter::Close()
{
    if (fd < 0) return 0;
    const int error = FlushAndClose(fd);
    // Reset even when closing failed, so the destructor or a second `Close` does not close the
    // same number again.
    fd = -1;
    return error;
}

}  // namespace Halvern::Utility::internal
