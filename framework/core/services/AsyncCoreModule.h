#pragma once

#include "framework/core/services/AsyncCoreService.h"

namespace Halvern {

/// The older name of the asynchronous service base; adds nothing.
class AsyncCoreModule : public AsyncCoreService {
    HALVERN_OBJECT(AsyncCoreModule)
};

}  // namespace Halvern
