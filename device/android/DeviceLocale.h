#pragma once

#include <string>

namespace Device::Android {

/// A device locale as "java.util.Locale" reports it: a lower-case language code ("en") and an upper-case country
/// code ("US", or "" for none).
struct DeviceLocale {
    std::string language;  ///< `getLanguage()`: ISO 639 code, lower case.
    std::string country;   ///< `getCountry()`: ISO 3166 code, upper case; "" when the locale names none.

    /// Compare two locales field by field.
    friend bool operator==(const DeviceLocale&, const DeviceLocale&) = default;
};

}  // namespace Device::Android
