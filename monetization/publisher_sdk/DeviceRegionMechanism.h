#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace Lx {

/// Tells the device's country as a two-letter ISO 3166-1 code, from the three-letter code of the device's native
/// country utility. The facade creates it on its child "DeviceRegionMechanism". Main thread.
class DeviceRegionMechanism final : public Engine::Behaviour {
public:
    /// Where the device's three-letter country code comes from (the facade wires the device's native country
    /// utility); it answers none when the device does not know it. Null: no source, no code.
    std::function<std::optional<std::string>()> isoCountrySource;

    /// Return the device's two-letter country code, or "" when the device gives none or one outside the table.
    [[nodiscard]] std::string GetDeviceLocalization() const;
    /// Return the two-letter code of a three-letter one (any letter case), or "" for a code outside the table.
    [[nodiscard]] static std::string ConvertISO3ToISO2(std::string_view code);
};

}  // namespace Lx
