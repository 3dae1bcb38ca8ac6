#pragma once

#include <optional>
#include <string>

namespace Device::Android {

/// The build's native utility class, as far as the publisher SDK asks it: the device's country.
class ICountryUtility {
public:
    virtual ~ICountryUtility() = default;

    /// Return the device's country as an ISO 3166-1 alpha-3 code ("USA"), or none (a null answer). Main thread.
    [[nodiscard]] virtual std::optional<std::string> getISOCountry() = 0;
};

}  // namespace Device::Android
