#pragma once

#include "framework/core/services/ICoreService.h"

namespace Halvern::Privacy {

/// The framework's consent service: the user's consent to analytics, profiling and the like. Identifying, and
/// its failure does not stop the framework start; the analytics service requires one. Reached through
/// `Core::GetService`. Main thread.
class IConsentService : public virtual ICoreService {};

}  // namespace Halvern::Privacy
