#pragma once

#include <optional>

#include "device/android/DeviceLocale.h"
#include "framework/services/locale/RegionInfo.h"
#include "framework/services/localization/CultureInfo.h"

namespace Halvern::Metadata {

/// The device's language and region, read once per launch from the device's default locale ("java.util.Locale")
/// by the engine's load hook, before the first scene and so before any framework service.
///
/// Before that hook has run, `CultureInfo` is the invariant culture and `RegionInfo` the run time's current region.
/// The device's legacy codes come out canonical ("iw" gives "he", "in" gives "id"), so callers see ISO 639-1
/// codes. A device language that no culture fits gives the invariant culture with a warning, never an error: the
/// hook runs before anything could catch one. The state lasts until the engine shuts down. Main thread.
class SystemLocaleProvider {
public:
    SystemLocaleProvider() = delete;

    /// Return the device culture: language, optionally with region.
    [[nodiscard]] static const Localization::CultureInfo& CultureInfo();
    /// Return the device region.
    [[nodiscard]] static const Metadata::RegionInfo& RegionInfo();

    /// Read the device locale (`Device::Android::Locale::getDefault`) against the run time's current culture and
    /// region (the process locale on the desktop).
    static void Initialize();
    /// Take `deviceLocale` (none: a null locale) with these run-time fallbacks:
    ///  - a null locale gives `currentCulture` and `currentRegion`;
    ///  - the region is the locale's country, or `currentRegion` when ICU does not know it (or it is empty);
    ///  - the culture is language-country, else the language alone, else the invariant culture with a warning.
    static void Initialize(const std::optional<Device::Android::DeviceLocale>& deviceLocale,
                           const Localization::CultureInfo& currentCulture, const Metadata::RegionInfo& currentRegion);
    /// Register `Initialize` with the engine that has just started (before the first scene), and the reset of
    /// this state at its shutdown. Call once per engine start, from the program's start-up.
    static void InstallEngineHook();
    /// Forget what was read: the state before the hook.
    static void Reset();

    /// Return the run time's current culture on this desktop: the process locale's culture (language-country,
    /// else the language alone), the invariant culture for "C", "POSIX", none or an unknown language.
    [[nodiscard]] static Localization::CultureInfo ProcessCulture();
};

}  // namespace Halvern::Metadata
