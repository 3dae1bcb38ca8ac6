#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/DateTime.h"
#include "framework/core/files/FileStatus.h"
#include "framework/core/files/TargetDirectory.h"
#include "framework/services/assets/AssetMetadata.h"
#include "framework/services/assets/CachedFile.h"

namespace Halvern::Assets {

namespace Config {
class AssetsConfigNode;
}

/// The asset cache's file operations: sidecars, look-ups, moves, deletions and the clearing at start.
///
/// Every path is a base path (`CachedFile`, `AssetsUtility`), relative to the persistent-data directory unless a
/// target directory is given, and every operation goes through `Resolve`: the sidecar "<base>.meta" says which
/// extension the data file has. A sidecar that cannot be parsed (a write torn by a crash, say) counts as absent:
/// its file is not cached, and the listing removes it with every data file it could describe. Sidecars are
/// written whole to a temporary file and renamed, so a crash leaves the old sidecar or the new one.
///
/// Deletions: a file that is already gone counts as deleted; a denied deletion (EACCES, EPERM, EROFS) is returned
/// as `AccessDenied` to the caller, which fails the asset service's start; any other error is logged as the
/// warning "Error while deleting file '<path>', because of I/O Exception." and the work goes on.
///
/// Last access times are the files' own (`st_atim`), and serving a file kept by URL stamps it with the wall
/// clock's now (`Engine::Clock`), because noatime and relatime mounts would otherwise let a file used every day
/// look unused. Stateless: any thread, as long as two threads do not write the same base.
class Cache {
public:
    Cache() = delete;

    using TargetDirectory = Utility::TargetDirectory;
    using FileStatus = Utility::FileStatus;
    static constexpr TargetDirectory kPersistent = TargetDirectory::PersistentDataPath;

    /// What `GetCachedFilePathForUrl` found.
    struct UrlLookup {
        std::optional<std::string> path;  ///< The cached data file (relative); none when nothing usable is cached.
        bool upToDate = false;            ///< Whether it is at the requested version or higher.
    };

    /* LOOK-UPS */

    /// Return the entry of `basePath`: the sidecar read and checked, and the data file it names (the base itself
    /// when there is no usable sidecar). Does not check that the data file exists.
    [[nodiscard]] static CachedFile Resolve(std::string_view basePath, TargetDirectory target = kPersistent);
    /// Return whether the base has a usable sidecar and the data file it names exists.
    [[nodiscard]] static bool ContainsFile(std::string_view basePath, TargetDirectory target = kPersistent);
    /// Return whether the base is cached at `requiredVersion` or higher (a higher version logs the warning "Cached
    /// resource '<base>' version is higher than required. It can cause unexpected error in future updates.").
    [[nodiscard]] static bool IsCachedVersionUpToDate(std::string_view basePath, std::uint32_t requiredVersion,
                                                      TargetDirectory target = kPersistent);
    /// Return the cached data file of the URL: none and not up to date without a sidecar or data file; the path,
    /// not up to date, below `version`; the path, up to date, otherwise (a higher version logs "Cached resource for
    /// URL '<url>' version is higher than required. It can cause unexpected error in future updates."). An up-to-date
    /// file's access time is stamped now, since the caller is about to use it.
    [[nodiscard]] static UrlLookup GetCachedFilePathForUrl(std::string_view remoteUrl, std::uint32_t version);
    /// Return the parsed sidecar at `fileMetaPath` (a full path ending in ".meta"); none when it is missing, empty,
    /// unreadable, or corrupt (not JSON, not an object, or an unknown extension: logged as a warning).
    [[nodiscard]] static std::optional<AssetMetadata> LoadFileMeta(std::string_view fileMetaPath,
                                                                   TargetDirectory target = kPersistent);
    /// Return the cached files below a folder (relative to persistent data), found through their sidecars in it and
    /// its sub-folders, sorted by base path. An empty sidecar is skipped and left alone; a corrupt one is deleted
    /// with the base and the base + each known extension (logged). An absent folder gives an empty list.
    [[nodiscard]] static std::vector<CachedFile> GetFilesInDirectory(std::string_view relativePathToSearch);
    /// Return the data file's last access time (UTC); 1601-01-01 00:00:00 UTC when it is missing or unreadable.
    [[nodiscard]] static Engine::DateTime GetLastAccessTimeToFile(std::string_view relativePath,
                                                                  TargetDirectory target = kPersistent);

    /* CHANGES */

    /// Write the sidecar of `basePath` (replacing any), recording the version, the Content-Type and the extension.
    /// The data file must exist at the base (a finished download before its rename) or at the base + extension:
    /// otherwise the error "Meta file cannot be created for non existing file: \"<base>\"." is logged and the
    /// result is `NotFound`. An extension other than the known ones or empty is `Refused`. Else the write's status.
    [[nodiscard]] static FileStatus CreateFileMeta(std::string_view basePath, std::uint32_t version,
                                                   std::string_view mimeType, std::string_view fileExtension);
    /// Move a cached file with its sidecar from one base to another: nothing (false) unless the old base has a
    /// usable sidecar and its data file. An entry at the new base is deleted first. The data file moves first,
    /// then the sidecar; when the sidecar cannot move, the data file is moved back. Return whether both moved.
    [[nodiscard]] static bool MoveFile(std::string_view oldBasePath, std::string_view newBasePath,
                                       TargetDirectory target = kPersistent);
    /// Delete the base's sidecar and data file: with a usable sidecar the file it names; with a corrupt one the
    /// base and the base + each known extension; without one the base. When `deleteEmptyParentDirectories`, then
    /// remove each empty folder from the base upwards, up to and including the tree's top folder ("AssetBundles",
    /// "Temp"); the walk stops at the first folder that is not empty or cannot be removed, and never leaves the
    /// target directory. Return `Ok`, `AccessDenied` (the deletion was denied) or `Refused` (a refused path).
    [[nodiscard]] static FileStatus DeleteFile(std::string_view basePath, bool deleteEmptyParentDirectories,
                                               TargetDirectory target = kPersistent);
    /// Delete the data files a base may have had before: the base + each known extension (not the base itself).
    /// A download that has just saved to the base calls this before it renames the file to its new extension, so
    /// an older file with another extension cannot stand beside the new one. Statuses as `DeleteFile`.
    [[nodiscard]] static FileStatus DeleteEarlierDataFiles(std::string_view basePath,
                                                           TargetDirectory target = kPersistent);
    /// Stamp the file's last access time with the wall clock's now (its modification time unchanged); logs a
    /// warning when the system refuses.
    static void TouchLastAccessTime(std::string_view relativePath, TargetDirectory target = kPersistent);

    /* START-UP */

    /// Clear the cache as the asset service's start does. First every part file that a download cut off by a crash
    /// left in either tree, sub-folders included, is deleted ("Removed the partial download <file> from the
    /// cache."): a file "<base>.part" without a sidecar of its own, unless a download of this process is writing it
    /// (`Web::FileDownloadRequest::IsPartFileInUse`). Then every entry below "AssetBundles" that no configured
    /// variant names (by its cache path, or by its former path while that is cached at the variant's
    /// `requiredVersion` or higher) is deleted with its emptied folders ("Removed undefined assets resource from
    /// the cache: <file>"); every entry below "Temp" whose data file was last accessed more than the node's
    /// retention before now is deleted ("Removed unused assets temporary file from the cache: <file>"). Return
    /// `Ok`, or `AccessDenied` when a deletion was denied (the start must then fail). Main thread.
    [[nodiscard]] static FileStatus ClearCache(const Config::AssetsConfigNode& node);
};

}  // namespace Halvern::Assets
