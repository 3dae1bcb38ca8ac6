#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a service interface: the interface identifies its implementations. The start-up binds an implementation to
/// the facade slot of that interface, and `Core::GetService` finds it under it. Read from the interface itself.
class ServiceIdentifyingTypeAttribute : public Attribute {};

}  // namespace Halvern
