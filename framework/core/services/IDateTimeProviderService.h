#pragma once

#include "framework/core/services/ICoreService.h"

namespace Halvern {

/// The framework's source of the current date and time. No implementation runs in this system.
class IDateTimeProviderService : public virtual ICoreService {};

}  // namespace Halvern
