#pragma once

#include "framework/core/editor/ConfigValueSelectorAttribute.h"

namespace Halvern::Assets::Config {

/// On a text field: the editor offers the `identifier`s of the configured resources ("CoreAssets/resources").
/// Editor data: read by nothing at run time.
class AssetsResourceSelectorAttribute : public ConfigValueSelectorAttribute {
public:
    AssetsResourceSelectorAttribute() : ConfigValueSelectorAttribute("CoreAssets/resources", "identifier") {}
};

}  // namespace Halvern::Assets::Config
