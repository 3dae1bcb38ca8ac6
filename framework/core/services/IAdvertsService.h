#pragma once

#include "framework/core/services/ICoreService.h"

namespace Halvern::Advertisements {

/// The framework's advertisements service. No implementation runs in this system; its facade slot stays empty.
class IAdvertsService : public virtual ICoreService {};

}  // namespace Halvern::Advertisements
