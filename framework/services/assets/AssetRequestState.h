#pragma once

#include <cstdint>

namespace Halvern::Assets {

/// What an asset request is doing now.
enum class AssetRequestState : std::int32_t {
    Idle = 0,         ///< Not started, or ended (see `IsDone`).
    Downloading = 1,  ///< Its file is being downloaded from the asset server.
    Loading = 2,      ///< Its file is being read into memory.
};

}  // namespace Halvern::Assets
