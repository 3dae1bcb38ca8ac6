#pragma once

#include <string>
#include <utility>

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a text field: the field holds the path of an asset; the editor offers a picker. Editor data: held for the
/// inspector, read by nothing at run time.
class AssetPathAttribute : public Attribute {
public:
    AssetPathAttribute() = default;
    /// Declare the settings.
    explicit AssetPathAttribute(std::string assetType) : AssetType(std::move(assetType)) {}

    std::string AssetType;  ///< Full name of the asset type offered; empty for any.
};

}  // namespace Halvern
