#pragma once

#include <optional>
#include <string_view>

#include "device/android/DeviceLocale.h"

namespace Device::Android {

/// The calls of "java.util.Locale" that the framework makes: the device's default locale.
///
/// On the desktop the device's locale is the process locale: the first of `LC_ALL`, `LC_MESSAGES` and `LANG`
/// that is set and not empty, in POSIX form ("de_DE.UTF-8@euro" gives "de" and "DE"). "C" and "POSIX" name no
/// language, so they give no locale, as does an unset environment. The same environment is the run time's current
/// culture on the desktop. Any thread.
class Locale {
public:
    Locale() = delete;

    /// Return the device's default locale (`getDefault`): the one set by `SetDefault`, else the process locale;
    /// none stands for a null locale.
    [[nodiscard]] static std::optional<DeviceLocale> getDefault();
    /// Make the device report `locale` (none: a null locale) until `UseEnvironment` or, when set while the engine
    /// runs, until the engine shuts down. Main thread.
    static void SetDefault(std::optional<DeviceLocale> locale);
    /// Report the process locale again.
    static void UseEnvironment();

    /// Return the process locale from the environment, as described above.
    [[nodiscard]] static std::optional<DeviceLocale> FromEnvironment();
    /// Parse a POSIX locale name "language[_COUNTRY][.codeset][@modifier]" ("-" is taken for "_" too); none for
    /// "", "C", "POSIX" (with any codeset) and names whose language is not 2 or 3 letters.
    [[nodiscard]] static std::optional<DeviceLocale> Parse(std::string_view posixName);
};

}  // namespace Device::Android
