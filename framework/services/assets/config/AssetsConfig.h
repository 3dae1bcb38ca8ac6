#pragma once

#include "framework/services/assets/config/AssetsConfigNode.h"

namespace Halvern::Assets::Config {

/// A second name of the "CoreAssets" node, for configuration that names this type; adds nothing.
class AssetsConfig : public AssetsConfigNode {
    HALVERN_OBJECT(AssetsConfig)
};

}  // namespace Halvern::Assets::Config
