#pragma once

#include "framework/core/reflection/Attribute.h"

namespace Halvern {

/// On a service interface or implementation: whether a failed start of the service fails the framework start.
/// The start-up reads it from the identifying interface first, then from the implementation; absent means false.
class ServiceInitializationConfigurationAttribute : public Attribute {
public:
    /// Declare whether a failed start of the service fails the framework start.
    explicit ServiceInitializationConfigurationAttribute(bool failCoreInitializationOnServiceInitializationFail = false)
        : FailCoreInitializationOnServiceInitializationFail(failCoreInitializationOnServiceInitializationFail)
    {
    }

    bool FailCoreInitializationOnServiceInitializationFail;  ///< True: this service's failure stops the start.
};

}  // namespace Halvern
