#pragma once

#include <memory>
#include <string>

#include "framework/core/initialization/CoreServiceInitializer.h"

namespace Halvern::Config {
class Config;
}

namespace Halvern::Initialization {

/// The initializer of a configurable service interface (one carrying `ServiceTypeKeyAttribute`): its
/// implementation is the type named in the configuration at the interface's type key, else its default.
class TypeConfigurableCoreServiceInitializer : public CoreServiceInitializer {
public:
    /// Make the initializer of `serviceIdentifyingType` reading `config`; a null interface raises
    /// `ArgumentNullError` "serviceIdentifyingType".
    TypeConfigurableCoreServiceInitializer(const TypeInfo* serviceIdentifyingType,
                                           std::shared_ptr<::Halvern::Config::Config> config);

    [[nodiscard]] const TypeInfo* ServiceType() const override { return serviceType; }
    [[nodiscard]] const TypeInfo* ServiceIdentifyingType() const override { return identifyingType; }
    /// Resolve the implementation and, when there is one, read its dependency lists.
    void Initialize() override;
    /// Return the implementation named at the type key (creating that entry, empty, when missing), else the
    /// default; null, with an error logged, when the interface has no type key or a named type does not exist.
    [[nodiscard]] virtual const TypeInfo* ResolveServiceType();

protected:
    [[nodiscard]] std::string KindName() const override;

private:
    const TypeInfo* identifyingType;
    const TypeInfo* serviceType = nullptr;
    std::shared_ptr<::Halvern::Config::Config> config;
};

}  // namespace Halvern::Initialization
