#pragma once

#include <memory>
#include <string>

#include "engine/ApplicationSettings.h"
#include "engine/RuntimePlatform.h"

namespace Engine {

class IUrlOpener;

/// Facts about the running application, as the original engine offers them: its folders, identity, platform
/// and play state, plus quitting and opening URLs.
///
/// The engine runtime calls `Configure` at start, before other threads read the facts; they do not change
/// afterwards, so any thread may read them. The play and quit flags may be read and set from any thread.
class Application {
public:
    /// Frames per second the app loop aims at; -1 leaves the platform default. Main thread only.
    static inline int targetFrameRate = -1;

    /// Take the settings and create the app's folders under `settings.dataFolder` (made absolute); a folder that
    /// cannot be created is logged as an error. An empty data folder is refused with an error and no paths.
    static void Configure(const ApplicationSettings& settings);

    /// Return the installed app's folder: dataFolder/"app" (empty before Configure). No trailing slash.
    [[nodiscard]] static const std::string& dataPath();
    /// Return the folder for files that must survive restarts: dataFolder/"persistent". No trailing slash.
    [[nodiscard]] static const std::string& persistentDataPath();
    /// Return the folder for files the system may delete: dataFolder/"cache". No trailing slash.
    [[nodiscard]] static const std::string& temporaryCachePath();
    /// Return the read-only folder packaged with the app: dataPath()/"StreamingAssets"; created, never written.
    [[nodiscard]] static const std::string& streamingAssetsPath();

    /// Return whether the engine is running the game.
    [[nodiscard]] static bool isPlaying();
    /// Set whether the engine is running the game: for the engine runtime.
    static void SetPlaying(bool playing);
    /// Return false: there is no editor.
    [[nodiscard]] static bool isEditor() { return false; }
    /// Return whether this is a development build.
    [[nodiscard]] static bool isDevelopmentBuild();
    /// Return the app's version text.
    [[nodiscard]] static const std::string& version();
    /// Return the app's package identifier.
    [[nodiscard]] static const std::string& identifier();
    /// Return the app's display name.
    [[nodiscard]] static const std::string& productName();
    /// Return the platform the game believes it runs on: always Android.
    [[nodiscard]] static RuntimePlatform platform() { return RuntimePlatform::Android; }
    /// Return true: the game runs as a mobile app.
    [[nodiscard]] static bool isMobilePlatform() { return true; }

    /// Ask the app loop to stop after the current frame; nothing stops here.
    static void Quit();
    /// Return whether `Quit` was called: read by the app loop.
    [[nodiscard]] static bool IsQuitRequested();

    /// Open `url` outside the game through the URL opener. Only "http:", "https:" and "market:" URLs (scheme in
    /// any case) are passed on; any other logs the warning "OpenURL refused: <scheme>" and does nothing.
    static void OpenURL(const std::string& url);
    /// Set the URL opener (by default the desktop one); null drops URLs with a warning.
    static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);

    /// Forget the settings and flags and restore the defaults: for the engine runtime and the test engine.
    static void Reset();
};

}  // namespace Engine
