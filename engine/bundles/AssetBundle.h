#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class AssetBundleCreateRequest;

// Asset bundles
// =============
//
// A bundle is one file that carries named assets as plain bytes under a bundle name. The format is ours and holds
// data only, never code, because bundles arrive over plain HTTP with no integrity check:
//
//     cardhaul-bundle 1\n
//     name <bundle name>\n
//     asset <asset name> <byte count>\n<bytes>\n      (any number of times)
//     end\n
//
// Names are 1 to `kMaxNameLength` bytes of printable ASCII without spaces; asset names are unique within a
// bundle, and the file is at most `kMaxFileBytes`. Anything else does not load.
//
// `LoadFromFileAsync` reads and checks the file on a worker thread; the engine completes the request on the main
// thread in a later frame's scene-load step. A loaded bundle joins the registry of loaded bundles under its name
// until `Unload`; a second bundle of a name already loaded does not load. The registry lives for one engine run.

/// A loaded bundle of named byte assets. Main thread.
class AssetBundle {
public:
    static constexpr std::size_t kMaxNameLength = 256;               ///< Longest bundle or asset name, in bytes.
    static constexpr std::uint64_t kMaxFileBytes = 256ull << 20;     ///< Largest bundle file: 256 MiB.
    static constexpr std::string_view kMagic = "cardhaul-bundle 1";  ///< First line of every bundle file.

    /// One named asset.
    struct Asset {
        std::string name;
        std::string bytes;
    };

    /// Start loading the bundle file at the absolute `path`; the request's `assetBundle()` is null once done when
    /// the file is missing, malformed, or names a bundle that is loaded already. Main thread, engine running.
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
    /// Return the bundles loaded now, in load order. Main thread.
    [[nodiscard]] static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    /// Return the bytes of a bundle file holding `assets` under `name` (for tools and tests); none for a name that
    /// breaks the rules above.
    [[nodiscard]] static std::optional<std::string> Encode(std::string_view name, const std::vector<Asset>& assets);
    /// Return the bundle that `bytes` hold, not registered; none when they do not follow the format.
    [[nodiscard]] static std::optional<std::pair<std::string, std::vector<Asset>>> Decode(std::string_view bytes);

    AssetBundle(std::string name, std::vector<Asset> assets);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// Return the bundle's name.
    [[nodiscard]] const std::string& name() const { return bundleName; }
    /// Return the names of its assets, in file order.
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    /// Return whether it holds an asset of this name.
    [[nodiscard]] bool Contains(std::string_view assetName) const;
    /// Return the bytes of one asset, or none.
    [[nodiscard]] std::optional<std::string> LoadAsset(std::string_view assetName) const;
    /// Return whether it is in the registry of loaded bundles.
    [[nodiscard]] bool isLoaded() const { return loaded; }

    /// Mark it as in the registry of loaded bundles (the registry does this when a load completes).
    void MarkLoaded() { loaded = true; }
    /// Leave the registry, so a bundle of the same name may load again. With `unloadAllLoadedObjects` false the
    /// assets stay readable through this object; with true they are dropped too. A second call does nothing.
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string bundleName;
    std::vector<Asset> assets;
    bool loaded = false;
};

}  // namespace Engine
