#pragma once

namespace Halvern::Assets {

/// The two folders of the asset cache below the persistent-data directory.
enum class CacheTree {
    AssetBundles,  ///< "AssetBundles": the configured resources and their former paths.
    Temp,          ///< "Temp": files kept by URL.
};

}  // namespace Halvern::Assets
