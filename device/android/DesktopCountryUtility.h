#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device/android/ICountryUtility.h"

namespace Device::Android {

/// The desktop stand-in of the native country utility: a desktop has no SIM or network country, so the country is a
/// setting of the device, the preference `kCountryPreference` (unset or empty: `kDefaultCountry`), read at every
/// question and answered as stored. Main thread.
class DesktopCountryUtility final : public ICountryUtility {
public:
    /// The preference holding the device's three-letter country code.
    static constexpr std::string_view kCountryPreference = "device_iso_country";
    /// The country of a device whose setting is unset.
    static constexpr std::string_view kDefaultCountry = "USA";

    /// Store the device's country code in the preference.
    static void SetCountry(const std::string& iso3Code);

    [[nodiscard]] std::optional<std::string> getISOCountry() override;
};

}  // namespace Device::Android
