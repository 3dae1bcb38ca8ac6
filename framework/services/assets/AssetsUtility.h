#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/assets/CacheTree.h"
#include "framework/services/assets/CachedFile.h"

namespace Halvern::Assets {

namespace Config {
class AssetsResource;
class AssetsResourceVariant;
}  // namespace Config

/// The asset cache's layout and the building of download addresses.
///
/// Cache paths are relative to the persistent-data directory, "/"-separated, and always inside their tree:
///
///   configured variant    "AssetBundles/" + resource identifier [+ "/" + variant identifier]
///   former variant path   "AssetBundles/" + serverRelativePath
///   file kept for a URL   "Temp/" + name + "_" + code
///
/// These are base paths (`CachedFile`): the sidecar is base + ".meta", the data file base + the sidecar's
/// extension. The configured parts come from remotely patchable configuration, so `CachePath` refuses any part
/// that could leave the tree or name something odd; a refused path is none, and callers treat it as unusable
/// (a request on it ends with 400, a former path is not used, the clearing skips it). The URL part comes from
/// ad-server data and is sanitized instead, so a URL always has a base. Pure functions: any thread.
class AssetsUtility {
public:
    AssetsUtility() = delete;

    static constexpr std::string_view kAssetBundlesFolder = "AssetBundles";  ///< The configured resources' tree.
    static constexpr std::string_view kTemporaryFolder = "Temp";             ///< The tree of files kept by URL.
    static constexpr std::string_view kMetaExtension = ".meta";              ///< Appended to a base for its sidecar.
    /// The extensions a download may give its file (by Content-Type); a sidecar naming any other is corrupt.
    static constexpr std::array<std::string_view, 5> kFileExtensions = {".mp4", ".html", ".png", ".gif", ".jpg"};
    static constexpr std::size_t kMaxUrlNameLength = 64;  ///< Characters kept of a URL's sanitized name.

    /// Return the base path "<tree>/" + the segments joined with "/", leading "/" of the joined text removed; none
    /// when any "/"-separated part of it is empty, "." or "..", holds a backslash or a control character, or is a
    /// drive ("C:"). So "AssetBundles" + {"ui", "low"} gives "AssetBundles/ui/low"; {"/ui"} gives
    /// "AssetBundles/ui"; {"ui/../.."}, {""}, {"ui/"} and {"a\\b"} give none.
    [[nodiscard]] static std::optional<std::string> CachePath(CacheTree tree,
                                                              std::initializer_list<std::string_view> segments);
    /// Return `CachePath(AssetBundles, {relativePath})`.
    [[nodiscard]] static std::optional<std::string> GetFilePathInCache(std::string_view relativePath);
    /// Return the variant's cache path: the resource identifier, then the variant identifier when it has one.
    [[nodiscard]] static std::optional<std::string> GetVariantCachePath(const Config::AssetsResource& resource,
                                                                        const Config::AssetsResourceVariant& variant);
    /// Return the variant's former cache path, "AssetBundles/" + `serverRelativePath`.
    [[nodiscard]] static std::optional<std::string> GetFormerCachePath(const Config::AssetsResourceVariant& variant);

    /// Return the URL's 32-bit text hash, computed on its UTF-16 code units (ill-formed UTF-8 becoming U+FFFD):
    /// two accumulators from 5381 take alternate units as acc = acc * 33 ^ unit, stopping at the end or at a unit
    /// 0; the hash is acc1 + acc2 * 1566083941, wrapping. Stable across runs and builds.
    [[nodiscard]] static std::int32_t GetUrlHash(std::string_view url);
    /// Return the URL's code: the hash's absolute value in decimal, and "-2147483648" for that hash.
    [[nodiscard]] static std::string GetUrlCode(std::string_view url);
    /// Return the URL's name: its text after the last "/", cut at its last ".", sanitized (`SanitizeUrlName`).
    [[nodiscard]] static std::string GetUrlName(std::string_view url);
    /// Return the text with every code point outside [A-Za-z0-9._-] replaced by "_" (ill-formed UTF-8 counting
    /// as one code point per replacement), cut to `kMaxUrlNameLength` characters.
    [[nodiscard]] static std::string SanitizeUrlName(std::string_view name);
    /// Return the URL's base path, "Temp/" + name + "_" + code; never refused.
    [[nodiscard]] static std::string GetTemporaryCacheBasePath(std::string_view url);
    /// Return the URL's cache entry: its base resolved through the sidecar (`Cache::Resolve`) in the
    /// persistent-data directory. Reads the sidecar.
    [[nodiscard]] static CachedFile GetTemporaryCachePathForUrl(std::string_view url);

    /// Return the download address: `baseUri` without its trailing "/", "/", `relativeUri` without its leading
    /// "/". Raise `AssetsArgumentError` "Server url cannot be empty." for an empty `baseUri`.
    [[nodiscard]] static std::string CombineUri(std::string_view baseUri, std::string_view relativeUri);
};

}  // namespace Halvern::Assets
