#pragma once

#include "framework/core/services/ICoreServiceBase.h"

namespace Halvern {

/// Marks a framework service: the start-up discovers every registered type that implements it. Every identifying
/// service interface extends it, and so does a service that identifies itself.
class ICoreService : public virtual ICoreServiceBase {};

/// The older name of the service marker.
using ICoreModule = ICoreService;

}  // namespace Halvern
