#pragma once

#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Config {

/// The full type names of the framework's service implementations, one per service kind; empty picks the
/// service's default. A value record inside `ServicesFacadeConfigNode`: the start-up reads these texts by path
/// ("servicesFacade/servicesConfig/localizationServiceType"), so patches act through the tree.
class ServicesConfig : public Object {
    HALVERN_OBJECT(ServicesConfig)

    std::string assetsServiceType;              ///< The assets service.
    std::string advertsServiceType;             ///< The adverts service.
    std::string audioServiceType;               ///< The audio service.
    std::string dataServiceType;                ///< The data service.
    std::string localizationServiceType;        ///< The localization service.
    std::string loggerConfiguratorServiceType;  ///< The logger configurator service.
    std::string pluginsServiceType;             ///< The plugins service.
    std::string stateServiceType;               ///< The state service.
    std::string storeServiceType;               ///< The store service.
    std::string dateTimeServiceType;            ///< The date-time service.

    friend bool operator==(const ServicesConfig& a, const ServicesConfig& b)
    {
        return a.assetsServiceType == b.assetsServiceType && a.advertsServiceType == b.advertsServiceType &&
               a.audioServiceType == b.audioServiceType && a.dataServiceType == b.dataServiceType &&
               a.localizationServiceType == b.localizationServiceType &&
               a.loggerConfiguratorServiceType == b.loggerConfiguratorServiceType &&
               a.pluginsServiceType == b.pluginsServiceType && a.stateServiceType == b.stateServiceType &&
               a.storeServiceType == b.storeServiceType && a.dateTimeServiceType == b.dateTimeServiceType;
    }
};

}  // namespace Halvern::Config
