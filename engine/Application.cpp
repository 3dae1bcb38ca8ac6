/*
 * Keeps the app's settings, folder paths, flags and URL opener in one process-wide state that is
 * built on first use. Configure fills the settings and paths, the getters hand out references into
 * them, and Reset returns everything to its defaults. The flags are atomic and the opener has its
 * own mutex, but settings and paths have no lock, so Configure and Reset must not run while other
 * threads read them.
 */
#include "engine/Application.h"

#include "engine/Debug.h"
#include "engine/DesktopUrlOpener.h"
#include "engine/IUrlOpener.h"
#include "engine/internal/UrlScheme.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

struct State {
    ApplicationSettings settings;
    std::string dataPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    std::atomic<bool> playing{false};
    std::atomic<bool> quitRequested{false};
    std::mutex openerMutex;
    std::shared_ptr<IUrlOpener> opener = std::make_shared<DesktopUrlOpener>();
};

State& TheState()
{
    // A function-local static is built once, on the first call, even when several threads make
    // that call together.
    static State state;
    return state;
}

void ClearPaths(State& state)
{
    state.dataPath.clear();
    state.persistentDataPath.clear();
    state.temporaryCachePath.clear();
    state.streamingAssetsPath.clear();
}

void CreateFolder(const std::filesystem::path& folder)
{
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error, so later starts log nothing.
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) Debug::LogError("Application folder cannot be created: " + folder.string() + ": " + code.message());
}

}  // namespace

void Application::Configure(const ApplicationSettings& settings)
{
    State& state = TheState();
    state.settings = settings;
    // Cleared before the check, so a refused call does not leave the paths of an earlier one in
    // place.
    ClearPaths(state);
    if (settings.dataFolder.empty()) {
        Debug::LogError("Application.Configure needs a data folder");
        return;
    }

    std::error_code code;
    // Relative to the working directory: from "/home/p", "data/../save" becomes "/home/p/save". On
    // failure the result is an empty path, so the next line falls back to the folder as given.
    std::filesystem::path root = std::filesystem::absolute(settings.dataFolder, code).lexically_normal();
    if (code) root = settings.dataFolder.lexically_normal();
    state.settings.dataFolder = root;
    // Appending a child name drops any trailing separator of the root, so no path ends with a slash.
    const std::filesystem::path app = root / "app";
    const std::filesystem::path streaming = app / "StreamingAssets";
    const std::filesystem::path persistent = root / "persistent";
    const std::filesystem::path cache = root / "cache";
    // Missing parents are created too, so the root needs no step of its own. A failure is only
    // logged, and the paths below are set all the same.
    for (const auto& folder : {app, streaming, persistent, cache})
        CreateFolder(folder);
    state.dataPath = app.string();
    state.streamingAssetsPath = streaming.string();
    state.persistentDataPath = persistent.string();
    state.temporaryCachePath = cache.string();
}

const std::string& Application::dataPath()
{
    return TheState().dataPath;
}

const std::string& Application::persistentDataPath()
{
    return TheState().persistentDataPath;
}

const std::string& Application::temporaryCachePath()
{
    return TheState().temporaryCachePath;
}

const std::string& Application::streamingAssetsPath()
{
    return TheState().streamingAssetsPath;
}

bool Application::isPlaying()
{
    return TheState().playing;
}

void Application::SetPlaying(bool playing)
{
    TheState().playing = playing;
}

bool Application::isDevelopmentBuild()
{
    return TheState().settings.developmentBuild;
}

const std::string& Application::version()
{
    return TheState().settings.version;
}

const std::string& Application::identifier()
{
    return TheState().settings.identifier;
}

const std::string& Application::productName()
{
    return TheState().settings.productName;
}

void Application::Quit()
{
    // Only raises a flag, which stays up until Reset.
    TheState().quitRequested = true;
}

bool Application::IsQuitRequested()
{
    return TheState().quitRequested;
}

void Application::OpenURL(const std::string& url)
{
    const std::string_view scheme = internal::UrlScheme(url);
    const std::string lower = internal::LowerScheme(scheme);
    if (lower != "http" && lower != "https" && lower != "market") {
        // Only the scheme is shown: the rest of a refused URL may be a script or a local path.
        Debug::LogWarning("OpenURL refused: " + (scheme.empty() ? std::string("(no scheme)") : std::string(scheme)));
        return;
    }
    std::shared_ptr<IUrlOpener> opener;
    {
        State& state = TheState();
        const std::lock_guard lock(state.openerMutex);
        // Copied under the lock and used after it, so an opener that is slow or calls SetUrlOpener
        // blocks nobody, and one replaced meanwhile lives until its call returns.
        opener = state.opener;
    }
    if (!opener) {
        Debug::LogWarning("OpenURL: no URL opener is set, cannot open " + url);
        return;
    }
    try {
        opener->Open(url);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

void Application::SetUrlOpener(std::shared_ptr<IUrlOpener> opener)
{
    State& state = TheState();
    const std::lock_guard lock(state.openerMutex);
    // The swap leaves the old opener in the parameter, which outlives the lock guard, so its
    // destructor never runs under the mutex.
    state.opener.swap(opener);
}

void Application::Reset()
{
    State& state = TheState();
    state.settings = ApplicationSettings{};
    ClearPaths(state);
    state.playing = false;
    state.quitRequested = false;
    // This is a static member of the class, not part of the state, so it needs its own line here.
    targetFrameRate = -1;
    SetUrlOpener(std::make_shared<DesktopUrlOpener>());
}

}  // namespace Engine
