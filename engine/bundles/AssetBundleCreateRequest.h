#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/AssetBundle.h"

namespace Engine {

/// The progress of `AssetBundle::LoadFromFileAsync`: 0 while the file is read, 0.9 once it has been read and
/// checked, 1 with `isDone` once the engine has completed it on the main thread. Poll it once per frame (or await
/// `isDone` in a routine). Created by `LoadFromFileAsync` only.
class AssetBundleCreateRequest : public std::enable_shared_from_this<AssetBundleCreateRequest> {
public:
    /// For `AssetBundle::LoadFromFileAsync` only.
    explicit AssetBundleCreateRequest(std::string path);

    /// Return the absolute path being loaded.
    [[nodiscard]] const std::string& path() const { return filePath; }
    /// Return the progress in [0, 1]. Any thread.
    [[nodiscard]] float progress() const { return progressValue.load(); }
    /// Return whether the load has been completed (successfully or not). Main thread.
    [[nodiscard]] bool isDone() const { return done; }
    /// Return the loaded bundle; null before `isDone` and when it did not load. Main thread.
    [[nodiscard]] std::shared_ptr<AssetBundle> assetBundle() const { return bundle; }

    /* ENGINE SIDE: the bundle registry drives these */

    /// Read and check the file. Worker thread, once.
    void Read();
    /// Return whether `Read` has finished. Any thread.
    [[nodiscard]] bool HasRead() const;
    /// Turn what was read into a bundle added to `registry`, or into none. Main thread, once, after `HasRead`.
    void Complete(std::vector<std::shared_ptr<AssetBundle>>& registry);

private:
    using Parsed = std::optional<std::pair<std::string, std::vector<AssetBundle::Asset>>>;

    const std::string filePath;
    std::atomic<float> progressValue{0};
    mutable std::mutex mutex;  // `read` and `parsed`, written by the worker
    bool read = false;
    Parsed parsed;
    bool done = false;                    // main thread
    std::shared_ptr<AssetBundle> bundle;  // main thread
};

}  // namespace Engine
