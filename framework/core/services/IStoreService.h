#pragma once

#include "framework/core/services/ICoreService.h"

namespace Halvern::Store {

/// The framework's in-app store service. No implementation runs in this system; its facade slot stays empty.
class IStoreService : public virtual ICoreService {};

}  // namespace Halvern::Store
