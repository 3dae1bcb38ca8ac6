#include "framework/services/assets/Cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "engine/Clock.h"
#include "framework/core/Log.h"
#include "framework/core/files/FileFaults.h"
#include "framework/core/files/FileUtility.h"
#include "framework/core/json/Json.h"
#include "framework/core/web/FileDownloadRequest.h"
#include "framework/services/assets/AssetsUtility.h"
#include "framework/services/assets/config/AssetsConfigNode.h"
#include "framework/services/assets/config/AssetsResource.h"
#include "framework/services/assets/config/AssetsResourceVariant.h"

namespace Halvern::Assets {

namespace {

using Utility::FileFaults;
using Utility::FileStatus;
using Utility::FileUtility;
using Utility::TargetDirectory;

constexpr std::string_view kVersionCheckMissing = "Checking version of file {0}, but it does not exist!";
constexpr std::string_view kVersionHigher =
    "Cached resource '{0}' version is higher than required. It can cause unexpected error in future updates.";
constexpr std::string_view kUrlVersionHigher =
    "Cached resource for URL '{0}' version is higher than required. It can cause unexpected error in future "
    "updates.";
constexpr std::string_view kMetaForMissingFile = "Meta file cannot be created for non existing file: \"{0}\".";
constexpr std::string_view kUnknownExtension = "Refused to record the extension '{0}' for the cached file {1}.";
constexpr std::string_view kDeleteIoError = "Error while deleting file '{0}', because of I/O Exception.";
constexpr std::string_view kCorruptSidecar = "The cache record {0} is corrupt and counts as absent: {1}";
constexpr std::string_view kRemovedCorrupt = "Removed the corrupt cache record {0} and the files it could describe.";
constexpr std::string_view kRemovedUndefined = "Removed undefined assets resource from the cache: {0}";
constexpr std::string_view kRemovedUnused = "Removed unused assets temporary file from the cache: {0}";
constexpr std::string_view kRemovedPart = "Removed the partial download {0} from the cache.";
constexpr std::string_view kTouchFailed = "Can't update the access time of the cached file {0}: {1}";

// What reading a sidecar found. Only a parsed one describes a file; an empty one is left alone, as it was always
// ignored; a corrupt one is removed by the listing.
enum class SidecarState { Missing, Empty, Corrupt, Parsed };

struct Sidecar {
    SidecarState state = SidecarState::Missing;
    std::optional<AssetMetadata> metadata;
};

bool IsKnownExtension(std::string_view extension)
{
    return extension.empty() || std::find(AssetsUtility::kFileExtensions.begin(), AssetsUtility::kFileExtensions.end(),
                                          extension) != AssetsUtility::kFileExtensions.end();
}

Sidecar ReadSidecar(std::string_view metaPath, TargetDirectory target)
{
    const Utility::TextFileResult read = FileUtility::ReadTextFile(metaPath, target);
    if (read.status != FileStatus::Ok || !read.text) return {};  // a failure other than a missing file is logged
    const std::size_t start = read.text->find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {SidecarState::Empty, std::nullopt};
    // The reader would take an array for an object with no fields; a record is only ever written as an object.
    if ((*read.text)[start] != '{') {
        HALVERN_LOG.WarningFormat(kCorruptSidecar, metaPath, "not a JSON object");
        return {SidecarState::Corrupt, std::nullopt};
    }
    std::shared_ptr<AssetMetadata> parsed;
    try {
        parsed = Serialization::Json::Json::DeserializeFromString<AssetMetadata>(*read.text);
    } catch (const std::exception& error) {
        HALVERN_LOG.WarningFormat(kCorruptSidecar, metaPath, error.what());
        return {SidecarState::Corrupt, std::nullopt};
    }
    if (!parsed) {
        HALVERN_LOG.WarningFormat(kCorruptSidecar, metaPath, "not a JSON object");
        return {SidecarState::Corrupt, std::nullopt};
    }
    // The extension is appended to a path, so only the ones downloads give are believed.
    if (!IsKnownExtension(parsed->fileExtension)) {
        HALVERN_LOG.WarningFormat(kCorruptSidecar, metaPath, "unknown file extension '" + parsed->fileExtension + "'");
        return {SidecarState::Corrupt, std::nullopt};
    }
    return {SidecarState::Parsed, *parsed};
}

std::string MetaPathOf(std::string_view basePath)
{
    return std::string(basePath) + std::string(AssetsUtility::kMetaExtension);
}

bool IsDirectory(std::string_view relativePath, TargetDirectory target)
{
    return FileUtility::DirectoryExists(relativePath, target);
}

// Delete one file of a cache entry: a missing file is deleted already, a denied deletion reaches the caller, any
// other error is the I/O warning and the work goes on.
FileStatus DeleteOne(const std::string& relativePath, TargetDirectory target)
{
    if (IsDirectory(relativePath, target)) return FileStatus::Ok;  // a folder of variants, not a data file
    const FileStatus status = FileUtility::DeleteFile(relativePath, target);
    switch (status) {
        case FileStatus::Ok:
        case FileStatus::AccessDenied:
        case FileStatus::Refused:
            return status;
        default:
            HALVERN_LOG.WarningFormat(kDeleteIoError, relativePath);
            return FileStatus::Ok;
    }
}

// Delete every listed file, stopping at the first one that must reach the caller.
FileStatus DeleteAll(const std::vector<std::string>& relativePaths, TargetDirectory target)
{
    for (const std::string& path : relativePaths) {
        if (const FileStatus status = DeleteOne(path, target); status != FileStatus::Ok) return status;
    }
    return FileStatus::Ok;
}

std::vector<std::string> DataFileCandidates(std::string_view basePath, bool includeBase)
{
    std::vector<std::string> candidates;
    if (includeBase) candidates.emplace_back(basePath);
    for (std::string_view extension : AssetsUtility::kFileExtensions) {
        candidates.push_back(std::string(basePath) + std::string(extension));
    }
    return candidates;
}

// Remove empty folders from `relativePath` upwards; relative paths end at the target directory, so the walk never
// leaves it. A level that is no folder (the deleted file itself) is passed over.
void DeleteEmptyParents(std::string_view relativePath, TargetDirectory target)
{
    std::string level(relativePath);
    while (!level.empty()) {
        if (IsDirectory(level, target)) {
            const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(level, target);
            if (!absolute) return;
            int error = FileFaults::Check(FileFaults::Operation::DeleteDirectory, *absolute);
            if (error == 0 && ::rmdir(absolute->c_str()) != 0) error = errno;
            if (error != 0) return;  // not empty, denied, gone or failing: the folders above stay as well
        }
        const std::size_t slash = level.rfind('/');
        level.resize(slash == std::string::npos ? 0 : slash);
    }
}

Engine::DateTime FarPast()
{
    return Engine::DateTime(1601, 1, 1, Engine::DateTimeKind::Utc);
}

// Return the files in a folder (relative to persistent data) and its sub-folders whose names end in `suffix` and
// are longer than it, as paths relative to persistent data, sorted; none when the folder is absent.
std::vector<std::string> FilesEndingIn(std::string_view folder, std::string_view suffix)
{
    std::vector<std::string> paths;
    const std::optional<std::string> root = FileUtility::GetGlobalPathToFile(folder, Cache::kPersistent);
    if (!root || !IsDirectory(folder, Cache::kPersistent)) return paths;
    std::error_code error;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(*root, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
        const std::string inside = std::filesystem::relative(it->path(), *root, typeError).generic_string();
        if (typeError || inside.empty()) continue;
        paths.push_back(std::string(folder) + "/" + inside);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Delete the part files that downloads cut off by a crash left below `folder`. A part file with a sidecar of its
// own is the data file of a base that ends in the suffix, and one that a download of this process is writing is
// not stray. Return `Ok`, or `AccessDenied` at the first denied deletion.
FileStatus RemoveStrayPartFiles(std::string_view folder)
{
    using Web::FileDownloadRequest;
    for (const std::string& path : FilesEndingIn(folder, FileDownloadRequest::kPartSuffix)) {
        if (FileUtility::FileExists(MetaPathOf(path), Cache::kPersistent)) continue;
        const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(path, Cache::kPersistent);
        if (!absolute || FileDownloadRequest::IsPartFileInUse(*absolute)) continue;
        HALVERN_LOG.InfoFormat(kRemovedPart, path);
        if (DeleteOne(path, Cache::kPersistent) == FileStatus::AccessDenied) return FileStatus::AccessDenied;
    }
    return FileStatus::Ok;
}

}  // namespace

CachedFile Cache::Resolve(std::string_view basePath, TargetDirectory target)
{
    CachedFile file{std::string(basePath), std::string(basePath), std::nullopt};
    Sidecar sidecar = ReadSidecar(file.MetaPath(), target);
    if (sidecar.state == SidecarState::Parsed) {
        file.filePath += sidecar.metadata->fileExtension;
        file.metadata = std::move(sidecar.metadata);
    }
    return file;
}

bool Cache::ContainsFile(std::string_view basePath, TargetDirectory target)
{
    const CachedFile file = Resolve(basePath, target);
    return file.metadata && FileUtility::FileExists(file.filePath, target);
}

bool Cache::IsCachedVersionUpToDate(std::string_view basePath, std::uint32_t requiredVersion, TargetDirectory target)
{
    if (!ContainsFile(basePath, target)) return false;
    // Read again: another writer may have replaced the sidecar since.
    const std::optional<AssetMetadata> metadata = LoadFileMeta(MetaPathOf(basePath), target);
    if (!metadata) {
        HALVERN_LOG.WarningFormat(kVersionCheckMissing, basePath);
        return false;
    }
    if (metadata->fileVersion > requiredVersion) HALVERN_LOG.WarningFormat(kVersionHigher, basePath);
    return metadata->fileVersion >= requiredVersion;
}

Cache::UrlLookup Cache::GetCachedFilePathForUrl(std::string_view remoteUrl, std::uint32_t version)
{
    const CachedFile file = AssetsUtility::GetTemporaryCachePathForUrl(remoteUrl);
    if (!file.metadata || !FileUtility::FileExists(file.filePath, kPersistent)) return {};
    if (file.metadata->fileVersion < version) return {file.filePath, false};
    if (file.metadata->fileVersion != version) HALVERN_LOG.WarningFormat(kUrlVersionHigher, remoteUrl);
    TouchLastAccessTime(file.filePath);
    return {file.filePath, true};
}

std::optional<AssetMetadata> Cache::LoadFileMeta(std::string_view fileMetaPath, TargetDirectory target)
{
    return ReadSidecar(fileMetaPath, target).metadata;
}

std::vector<CachedFile> Cache::GetFilesInDirectory(std::string_view relativePathToSearch)
{
    std::vector<CachedFile> files;
    // Collect first, then read: the listing deletes corrupt records, which must not disturb the walk.
    for (const std::string& metaPath : FilesEndingIn(relativePathToSearch, AssetsUtility::kMetaExtension)) {
        // Only the final ".meta" goes: "promo.metadata.meta" describes "promo.metadata".
        const std::string basePath = metaPath.substr(0, metaPath.size() - AssetsUtility::kMetaExtension.size());
        Sidecar sidecar = ReadSidecar(metaPath, kPersistent);
        if (sidecar.state == SidecarState::Corrupt) {
            std::vector<std::string> doomed = DataFileCandidates(basePath, true);
            doomed.push_back(metaPath);
            if (DeleteAll(doomed, kPersistent) == FileStatus::Ok) HALVERN_LOG.WarningFormat(kRemovedCorrupt, metaPath);
            continue;
        }
        if (sidecar.state != SidecarState::Parsed) continue;
        CachedFile file{basePath, basePath + sidecar.metadata->fileExtension, std::move(sidecar.metadata)};
        files.push_back(std::move(file));
    }
    return files;
}

Engine::DateTime Cache::GetLastAccessTimeToFile(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(relativePath, target);
    struct stat info {};
    if (!absolute || ::stat(absolute->c_str(), &info) != 0) return FarPast();
    const std::int64_t ticks = Engine::DateTime::kUnixEpochTicks +
                               static_cast<std::int64_t>(info.st_atim.tv_sec) * 10'000'000 +
                               static_cast<std::int64_t>(info.st_atim.tv_nsec) / 100;
    if (ticks < 0 || ticks > Engine::DateTime::kMaxTicks) return FarPast();
    return Engine::DateTime::FromTicks(ticks, Engine::DateTimeKind::Utc);
}

FileStatus Cache::CreateFileMeta(std::string_view basePath, std::uint32_t version, std::string_view mimeType,
                                 std::string_view fileExtension)
{
    const std::string extended = std::string(basePath) + std::string(fileExtension);
    if (!FileUtility::FileExists(basePath, kPersistent) && !FileUtility::FileExists(extended, kPersistent)) {
        HALVERN_LOG.ErrorFormat(kMetaForMissingFile, basePath);
        return FileStatus::NotFound;
    }
    if (!IsKnownExtension(fileExtension)) {
        HALVERN_LOG.ErrorFormat(kUnknownExtension, fileExtension, basePath);
        return FileStatus::Refused;
    }
    AssetMetadata metadata;
    metadata.fileVersion = version;
    metadata.mimeType = std::string(mimeType);
    metadata.fileExtension = std::string(fileExtension);
    // The write goes to a temporary file renamed over the sidecar: a crash leaves the old record or the new one.
    return FileUtility::WriteTextFile(MetaPathOf(basePath), Serialization::Json::Json::SerializeToString(metadata),
                                      kPersistent);
}

bool Cache::MoveFile(std::string_view oldBasePath, std::string_view newBasePath, TargetDirectory target)
{
    const CachedFile from = Resolve(oldBasePath, target);
    if (!from.metadata || !FileUtility::FileExists(from.filePath, target)) return false;
    if (oldBasePath == newBasePath) return true;
    // An older pair at the target would otherwise survive or join the new data to its own version record.
    if (DeleteFile(newBasePath, false, target) != FileStatus::Ok) return false;
    const std::string toFile = std::string(newBasePath) + from.metadata->fileExtension;
    if (FileUtility::MoveFile(from.filePath, toFile, target) != FileStatus::Ok) return false;
    if (FileUtility::MoveFile(from.MetaPath(), MetaPathOf(newBasePath), target) != FileStatus::Ok) {
        // Without its sidecar the moved file is invisible; put it back beside the record it belongs to.
        (void)FileUtility::MoveFile(toFile, from.filePath, target);
        return false;
    }
    return true;
}

FileStatus Cache::DeleteFile(std::string_view basePath, bool deleteEmptyParentDirectories, TargetDirectory target)
{
    const std::string metaPath = MetaPathOf(basePath);
    const Sidecar sidecar = ReadSidecar(metaPath, target);
    std::vector<std::string> doomed;
    switch (sidecar.state) {
        case SidecarState::Parsed:
            doomed.push_back(std::string(basePath) + sidecar.metadata->fileExtension);
            break;
        case SidecarState::Corrupt:
            doomed = DataFileCandidates(basePath, true);
            break;
        default:
            doomed.emplace_back(basePath);
            break;
    }
    if (sidecar.state != SidecarState::Missing) doomed.insert(doomed.begin(), metaPath);
    const FileStatus status = DeleteAll(doomed, target);
    if (status != FileStatus::Ok) return status;
    if (deleteEmptyParentDirectories) DeleteEmptyParents(basePath, target);
    return FileStatus::Ok;
}

FileStatus Cache::DeleteEarlierDataFiles(std::string_view basePath, TargetDirectory target)
{
    return DeleteAll(DataFileCandidates(basePath, false), target);
}

void Cache::TouchLastAccessTime(std::string_view relativePath, TargetDirectory target)
{
    const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(relativePath, target);
    if (!absolute) return;
    const std::int64_t ticks = Engine::Clock::NowUtc().Ticks() - Engine::DateTime::kUnixEpochTicks;
    struct timespec times[2]{};
    times[0].tv_sec = static_cast<time_t>(ticks / 10'000'000);
    times[0].tv_nsec = static_cast<long>((ticks % 10'000'000) * 100);
    if (times[0].tv_nsec < 0) {  // a clock before 1970: keep the nanoseconds in range
        times[0].tv_sec -= 1;
        times[0].tv_nsec += 1'000'000'000;
    }
    times[1].tv_nsec = UTIME_OMIT;
    if (::utimensat(AT_FDCWD, absolute->c_str(), times, 0) != 0) {
        HALVERN_LOG.WarningFormat(kTouchFailed, relativePath, std::strerror(errno));
    }
}

FileStatus Cache::ClearCache(const Config::AssetsConfigNode& node)
{
    // No sidecar names a part file, so the listings below never meet one. Removed first, a part file no longer
    // keeps the folder of an undefined entry from being emptied.
    for (std::string_view tree : {AssetsUtility::kAssetBundlesFolder, AssetsUtility::kTemporaryFolder}) {
        if (const FileStatus status = RemoveStrayPartFiles(tree); status == FileStatus::AccessDenied) return status;
    }
    std::vector<CachedFile> bundles = GetFilesInDirectory(AssetsUtility::kAssetBundlesFolder);
    std::set<std::string, std::less<>> kept;
    for (const std::shared_ptr<Config::AssetsResource>& resource : node.resources) {
        if (!resource) continue;
        for (const std::shared_ptr<Config::AssetsResourceVariant>& variant : resource->GetVariants()) {
            // A refused path names nothing in the cache, so it keeps nothing either.
            if (std::optional<std::string> path = AssetsUtility::GetVariantCachePath(*resource, *variant)) {
                kept.insert(std::move(*path));
            }
            // The service still moves an up-to-date former file to the cache path on first use.
            std::optional<std::string> former = AssetsUtility::GetFormerCachePath(*variant);
            if (former && IsCachedVersionUpToDate(*former, variant->requiredVersion)) kept.insert(std::move(*former));
        }
    }
    for (const CachedFile& file : bundles) {
        if (kept.contains(file.basePath)) continue;
        HALVERN_LOG.InfoFormat(kRemovedUndefined, file.filePath);
        if (const FileStatus status = DeleteFile(file.basePath, true); status == FileStatus::AccessDenied)
            return status;
    }

    // Ages in whole seconds: both sides are far inside 64 bits whatever the retention, unlike clock arithmetic.
    const std::int64_t now = Engine::Clock::NowUtc().ToUnixTimeSeconds();
    const std::int64_t retention = node.TemporaryResourcesRetentionTimeSpan().count();
    for (const CachedFile& file : GetFilesInDirectory(AssetsUtility::kTemporaryFolder)) {
        const std::int64_t age = now - GetLastAccessTimeToFile(file.filePath).ToUnixTimeSeconds();
        if (age <= retention) continue;
        HALVERN_LOG.InfoFormat(kRemovedUnused, file.filePath);
        if (const FileStatus status = DeleteFile(file.basePath, false); status == FileStatus::AccessDenied)
            return status;
    }
    return FileStatus::Ok;
}

}  // namespace Halvern::Assets
