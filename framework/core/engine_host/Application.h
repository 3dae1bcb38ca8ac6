#pragma once

#include <memory>
#include <string>

#include "framework/core/engine_host/EngineNamespace.h"

namespace Halvern::Engine {

/// The engine's application folders and batch-mode flag as framework code reads them, on any thread.
///
/// The values are one immutable record, published once per engine run by `CacheRuntimeValues` from the engine's
/// before-first-scene hook, before any worker thread starts, and dropped when the engine shuts down. Until it is
/// published, each read takes the engine's values directly (they do not change while the engine runs). Readers
/// get copies, so a record replaced by a test never dangles.
class Application {
public:
    /// The cached values.
    struct RuntimeValues {
        std::string dataPath;             ///< The installed app's folder.
        std::string persistentDataPath;   ///< Files that survive restarts.
        std::string temporaryCachePath;   ///< Files the system may delete.
        std::string streamingAssetsPath;  ///< The read-only folder packaged with the app.
        bool isBatchMode = false;         ///< Whether the app runs without a user (the engine has no such mode: false).
    };

    Application() = delete;

    /// Register `CacheRuntimeValues` for the running engine's before-first-scene hook, and the drop of the record
    /// for its shutdown. Call once per engine start from the framework's start-up point, on the main thread.
    static void InstallEngineHooks();
    /// Copy the engine's folders and flag into a new record and publish it. Main thread.
    static void CacheRuntimeValues();
    /// Publish `values` in place of the current record (for tests that point the framework at other folders).
    /// Main thread, before worker threads read.
    static void Publish(RuntimeValues values);
    /// Forget the published record; reads take the engine's values again.
    static void Reset();

    /// Return the published record, or a fresh one read from the engine while none is published. Any thread.
    [[nodiscard]] static std::shared_ptr<const RuntimeValues> Values();
    /// Return the installed app's folder (no trailing slash). Any thread.
    [[nodiscard]] static std::string DataPath() { return Values()->dataPath; }
    /// Return the folder of files that survive restarts (no trailing slash). Any thread.
    [[nodiscard]] static std::string PersistentDataPath() { return Values()->persistentDataPath; }
    /// Return the folder of files the system may delete (no trailing slash). Any thread.
    [[nodiscard]] static std::string TemporaryCachePath() { return Values()->temporaryCachePath; }
    /// Return the read-only folder packaged with the app (no trailing slash). Any thread.
    [[nodiscard]] static std::string StreamingAssetsPath() { return Values()->streamingAssetsPath; }
    /// Return whether the app runs in batch mode. Any thread.
    [[nodiscard]] static bool IsBatchMode() { return Values()->isBatchMode; }
};

}  // namespace Halvern::Engine
