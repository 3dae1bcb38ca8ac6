#pragma once

#include "framework/core/services/CoreService.h"

namespace Halvern {

/// The older name of the synchronous service base; adds nothing.
class CoreModule : public CoreService {
    HALVERN_OBJECT(CoreModule)
};

}  // namespace Halvern
