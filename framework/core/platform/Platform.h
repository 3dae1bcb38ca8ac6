#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace Halvern {

/// The platform the build was made for, as the build writes it into the text resource
/// "Core/BuildDefines/platformInfo" (a decimal identifier). Read on first use and kept; main thread.
class Platform {
public:
    Platform() = delete;

    static constexpr std::int32_t MissingPlatformFile = -2;  ///< The build has no platform file.
    static constexpr std::int32_t Unknown = 0;               ///< The file holds no identifier.
    static constexpr std::int32_t iOS = 1;
    static constexpr std::int32_t tvOS = 2;
    static constexpr std::int32_t Android = 3;
    static constexpr std::int32_t Amazon = 4;
    static constexpr std::int32_t Windows = 5;
    static constexpr std::int32_t WSAPlayer = 5;  ///< The same value as `Windows`; 6 is not used.
    static constexpr std::int32_t macOS = 7;
    static constexpr std::int32_t WindowsStandalone = 8;
    static constexpr std::int32_t Linux = 9;
    static constexpr std::int32_t WebGL = 10;
    static constexpr std::int32_t SamsungTV = 11;
    static constexpr std::int32_t Switch = 12;
    /// Every platform, in the framework's listing order.
    static constexpr std::array<std::int32_t, 11> AllPlatforms = {
        iOS, tvOS, Amazon, Android, Windows, macOS, WindowsStandalone, Linux, WebGL, SamsungTV, Switch};

    /// The resource path of the platform file.
    static constexpr std::string_view PlatformFileResourcePath = "Core/BuildDefines/platformInfo";
    /// The editor folder of the framework's resources.
    static constexpr std::string_view CoreResourcesPath = "Assets/Core/Resources/";

    /// Return the build's platform, reading the platform file on first use.
    [[nodiscard]] static std::int32_t Current();
    /// Read the platform file again; raise `platformChanged` when the value differs from the one held.
    static void ReloadCurrentPlatformFile();
    /// Return the platform's display name ("Android", "Nintendo Switch"); "Unknown" for any value without one.
    [[nodiscard]] static std::string GetPlatformName(std::int32_t platform);
    /// Return the name of the build's platform.
    [[nodiscard]] static std::string CurrentPlatformName() { return GetPlatformName(Current()); }

    static inline ::Engine::Event<std::int32_t> platformChanged;  ///< Raised with the new value after a reload.

private:
    static std::int32_t ReadPlatformFile();
};

}  // namespace Halvern
