#pragma once

#include <optional>
#include <string>

#include "framework/core/files/FileStatus.h"

namespace Halvern::Utility {

/// What `FileUtility::ReadTextFile` found: the text, or why there is none. A plain value.
struct TextFileResult {
    /// `Ok` with a text; `NotFound` for a missing file (normal, not logged); otherwise why it could not be read
    /// (logged).
    FileStatus status = FileStatus::NotFound;
    std::optional<std::string> text;  ///< The file's text; none unless `status` is `Ok`.
};

}  // namespace Halvern::Utility
