#pragma once

#include "framework/core/services/ICoreService.h"

namespace Halvern::Audio {

/// The framework's audio service. No implementation runs in this system; its facade slot stays empty.
class IAudioService : public virtual ICoreService {};

}  // namespace Halvern::Audio
