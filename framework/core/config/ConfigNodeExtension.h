#pragma once

#include "framework/core/reflection/Object.h"

namespace Halvern::Config {

/// Base of editor-side extensions of a configuration node; it adds nothing at run time.
class ConfigNodeExtension : public Object {
    HALVERN_OBJECT(ConfigNodeExtension)

protected:
    ConfigNodeExtension() = default;
};

}  // namespace Halvern::Config
