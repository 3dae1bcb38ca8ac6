#pragma once

#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Assets::Config {

/// An asset server: the base address that variants' `serverRelativePath`s are joined to (`AssetsUtility::
/// CombineUri`). A value record; an empty `url` means "no server" (a variant then falls back to the node's).
class AssetsServerConfig : public Object {
    HALVERN_OBJECT(AssetsServerConfig)

    std::string url;  ///< The base address, "http://host/path"; comes from remotely patchable configuration.
};

}  // namespace Halvern::Assets::Config
