#pragma once

#include <cstdint>

namespace Halvern::Utility {

/// The folder a relative file path is resolved in (`FileUtility::GetGlobalPathToFile`).
enum class TargetDirectory : std::int32_t {
    Global = 0,              ///< No folder: the path is used as it is (it may be absolute).
    DataPath = 1,            ///< The installed application's folder.
    PersistentDataPath = 2,  ///< Files that survive restarts and updates.
    Cache = 3,               ///< The temporary cache folder, which the system may empty.
    StreamingAssets = 4,     ///< Files packaged with the application: read-only.
};

}  // namespace Halvern::Utility
