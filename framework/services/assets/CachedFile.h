#pragma once

#include <optional>
#include <string>

#include "framework/services/assets/AssetMetadata.h"

namespace Halvern::Assets {

/// One entry of the asset cache as its sidecar describes it (`Cache::Resolve`).
///
/// Every cached file is named by a base path: a variant's cache path, a variant's former path, or "Temp/" + name +
/// "_" + code. The sidecar is always the base + ".meta"; the data file is the base + the sidecar's
/// `fileExtension`. Downloads save to the base and then rename to the base + the extension they found, so the
/// base alone never names the data file once a sidecar with an extension exists. A plain value; paths are relative
/// to the folder they were resolved in (the persistent-data directory unless a caller chose another).
struct CachedFile {
    std::string basePath;  ///< The path without the download's extension; names the sidecar and the data file.
    /// The data file: `basePath` + the sidecar's extension, or `basePath` itself when there is no usable sidecar.
    /// It may be missing.
    std::string filePath;
    std::optional<AssetMetadata> metadata;  ///< The sidecar; none when it is missing, empty, unreadable or corrupt.

    /// Return the sidecar's path, `basePath` + ".meta".
    [[nodiscard]] std::string MetaPath() const { return basePath + ".meta"; }
};

}  // namespace Halvern::Assets
