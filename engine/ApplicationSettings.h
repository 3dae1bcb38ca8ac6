#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// What the engine runtime tells `Application` at start: where the app's folders live and who the app is.
struct ApplicationSettings {
    std::filesystem::path dataFolder;               ///< Root of the app's folders; made absolute by Configure.
    std::string version = "2.2";                    ///< The app's version text.
    std::string identifier = "com.drosk.Gildmoor";  ///< The app's package identifier.
    std::string productName = "Cardhaul";           ///< The app's display name.
    bool developmentBuild = false;                  ///< Whether this is a development build.
};

}  // namespace Engine
