#pragma once

#include <string_view>

namespace Halvern::Utility {

/// How a file operation ended. Every failure is also logged where it happened, with the path and the reason.
enum class FileStatus {
    Ok,            ///< Done (or nothing needed doing: deleting a missing file).
    Refused,       ///< Not attempted: a read-only folder, a path that leaves its folder, an occupied target.
    NotFound,      ///< The file or a folder on its path does not exist.
    AccessDenied,  ///< The system denied access (permissions, a read-only file system).
    NoSpace,       ///< The disk or the user's quota is full.
    IoError,       ///< Any other input/output error.
};

/// Return the enumerator's name ("NoSpace", ...), for logs and test output.
[[nodiscard]] std::string_view FileStatusName(FileStatus status);

}  // namespace Halvern::Utility
