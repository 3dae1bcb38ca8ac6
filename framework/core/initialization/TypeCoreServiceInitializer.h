#pragma once

#include <string>

#include "framework/core/initialization/CoreServiceInitializer.h"

namespace Halvern::Initialization {

/// The initializer of a service implementation found directly: identified by the first interface it implements
/// that carries `ServiceIdentifyingTypeAttribute`, else by itself.
class TypeCoreServiceInitializer : public CoreServiceInitializer {
public:
    /// Make the initializer of the implementation `serviceType` and read its dependency lists.
    explicit TypeCoreServiceInitializer(const TypeInfo& serviceType);

    [[nodiscard]] const TypeInfo* ServiceType() const override { return serviceType; }
    [[nodiscard]] const TypeInfo* ServiceIdentifyingType() const override { return identifyingType; }

protected:
    [[nodiscard]] std::string KindName() const override;

private:
    const TypeInfo* serviceType;
    const TypeInfo* identifyingType;
};

}  // namespace Halvern::Initialization
