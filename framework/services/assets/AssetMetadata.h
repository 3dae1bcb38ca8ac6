#pragma once

#include <cstdint>
#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Assets {

/// The sidecar of a cached file ("<base>.meta"): what the download that wrote the file requested and received.
/// Written and read as JSON with the framework's serializer, fields in this order. A plain value.
class AssetMetadata : public Object {
    HALVERN_OBJECT(AssetMetadata)

    std::uint32_t fileVersion = 0;  ///< The version requested when the file was downloaded.
    std::string mimeType;           ///< The response's "Content-Type" as received; empty when there was none.
    /// What the download appended to the base path: ".mp4", ".html", ".png", ".gif", ".jpg" or empty. A sidecar
    /// naming anything else counts as corrupt.
    std::string fileExtension;

    friend bool operator==(const AssetMetadata& a, const AssetMetadata& b)
    {
        return a.fileVersion == b.fileVersion && a.mimeType == b.mimeType && a.fileExtension == b.fileExtension;
    }
};

}  // namespace Halvern::Assets
