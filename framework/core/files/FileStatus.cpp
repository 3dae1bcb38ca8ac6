/*
 * Turns a file status into fixed text; the views point at string literals, so they stay valid for
 * the whole run.
 */
#include "framework/core/files/FileStatus.h"

namespace Halvern::Utility {

std::string_view FileStatusName(FileStatus status)
{
    switch (status) {
        case FileStatus::Ok:
            return "Ok";
        case FileStatus::Refused:
            return "Refused";
        case FileStatus::NotFound:
            return "NotFound";
        case FileStatus::AccessDenied:
            return "AccessDenied";
        case FileStatus::NoSpace:
            return "NoSpace";
        case FileStatus::IoError:
            return "IoError";
    }
    // Reached only by a value cast from outside the enumeration.
    return "Unknown";
}

}  // namespace Halvern::Utility
