#pragma once

#include <string>
#include <vector>

#include "framework/core/editor/SelectorAttribute.h"

namespace Halvern::Assets::Config {

/// On a text field: the editor offers variant names, a list that starts empty. Editor data: read by nothing at run
/// time.
class AssetsResourceVariantSelectorAttribute : public SelectorAttribute {
public:
    std::vector<std::string> variants;  ///< The names offered.
};

}  // namespace Halvern::Assets::Config
