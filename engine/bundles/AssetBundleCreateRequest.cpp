/*
 * Carries one bundle load from the worker thread to the main thread. `Read` loads and decodes the
 * file, then publishes the result under the mutex; once `HasRead` reports true, `Complete` takes
 * the result and either registers a bundle or logs why not. The order is `Read`, then `Complete`,
 * once each.
 */
#include "engine/bundles/AssetBundleCreateRequest.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Debug.h"

namespace Engine {

namespace {

constexpr float kReadProgress = 0.9f;

// Read the whole file, refusing one above the format's limit before reading it.
std::optional<std::string> ReadCapped(const std::string& path)
{
    // Opened at the end so that `tellg` gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > AssetBundle::kMaxFileBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

}  // namespace

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path) : filePath(std::move(path)) {}

void AssetBundleCreateRequest::Read()
{
    // Reading and decoding happen before the lock is taken, so a main thread polling `HasRead`
    // waits only for the short hand-over.
    Parsed result;
    if (std::optional<std::string> bytes = ReadCapped(filePath)) result = AssetBundle::Decode(*bytes);
    std::lock_guard lock(mutex);
    parsed = std::move(result);
    read = true;
    progressValue.store(kReadProgress);
}

bool AssetBundleCreateRequest::HasRead() const
{
    std::lock_guard lock(mutex);
    return read;
}

void AssetBundleCreateRequest::Complete(std::vector<std::shared_ptr<AssetBundle>>& registry)
{
    Parsed result;
    {
        std::lock_guard lock(mutex);
        result = std::move(parsed);
    }
    if (!result) {
        Debug::LogWarning("AssetBundle: " + filePath + " is not a bundle file");
    } else if (std::any_of(registry.begin(), registry.end(),
                           [&](const auto& loaded) { return loaded->name() == result->first; })) {
        Debug::LogWarning("AssetBundle: a bundle named " + result->first + " is loaded already");
    } else {
        bundle = std::make_shared<AssetBundle>(std::move(result->first), std::move(result->second));
        // Marking and registering go together, because `Unload` leaves the registry alone for a
        // bundle not marked as loaded.
        bundle->MarkLoaded();
        registry.push_back(bundle);
    }
    // Reached on failure too, so a poller waiting for the end does not hang; a null bundle tells
    // it the load failed.
    progressValue.store(1.0f);
    done = true;
}

}  // namespace Engine
