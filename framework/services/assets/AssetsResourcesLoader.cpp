/*
 * Takes an asset request from a server address or a local file to a loaded texture or bundle.
 * `Download` starts an `AssetFileDownloadRequest` and, on success, passes the saved file to
 * `LoadResourceFromFile`, which picks the loader by the request's run-time type: a texture is
 * decoded within the call, a bundle is loaded over several frames by a routine. The functions
 * share no state of their own; progress and outcome live in the request, which the callbacks and
 * the routine keep alive.
 */
#include "framework/services/assets/AssetsResourcesLoader.h"

#include <stdexcept>
#include <utility>

#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/world/Texture2D.h"
#include "framework/core/Core.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/files/FileUtility.h"
#include "framework/core/reflection/TypeInfo.h"
#include "framework/services/assets/AssetFileDownloadRequest.h"
#include "framework/services/assets/AssetsRequestStatusCode.h"
#include "framework/services/assets/AssetsUtility.h"
#include "framework/services/assets/BundleRequest.h"
#include "framework/services/assets/TextureRequest.h"
#include "framework/services/assets/config/AssetsResource.h"
#include "framework/services/assets/config/AssetsResourceVariant.h"
#include "framework/services/assets/config/AssetsServerConfig.h"

namespace Halvern::Assets {

namespace {

using Code = AssetsRequestStatusCode;
using Utility::FileUtility;
using Utility::TargetDirectory;

constexpr std::string_view kTextureNotLoaded =
    "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.";
constexpr std::string_view kBundleNotLoaded =
    "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.";

// The text must be set before `Finish`, which turns a failure without one into `UnknownError`.
// `status` needs a text in `GetMessage`, as the result is dereferenced unchecked.
void FailAtOnce(AssetRequest& request, std::int32_t status)
{
    request.SetError(std::string(*Code::GetMessage(status)));
    request.SetStatusCode(status);
    request.SetState(AssetRequestState::Idle);
    request.Finish(false);
}

}  // namespace

void AssetsResourcesLoader::LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                                                 std::string_view relativePath, TargetDirectory targetDirectory)
{
    if (!request || request->IsDone()) return;  // a cancelled request stays as the cancel left it
    request->SetState(AssetRequestState::Loading);
    std::string path;
    // With a file download attached, its destination decides and both path arguments are ignored;
    // after success that destination already includes the extension.
    if (auto download = request->FileDownloadRequest()) {
        path = download->DestinationPath();
    } else {
        // A path that cannot be resolved becomes empty, which `LoadTexture` treats like a missing
        // file.
        path = FileUtility::GetGlobalPathToFile(relativePath, targetDirectory).value_or(std::string());
    }
    if (auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
        auto host = Core::EngineHost();
        ::Engine::Routine started = host ? host->StartRoutine(LoadBundle(bundle, path)) : ::Engine::Routine();
        // Without an engine host no routine runs, so nothing else would ever end the request.
        if (!started) {
            bundle->SetError(std::string(kBundleNotLoaded));
            bundle->SetStatusCode(Code::ResourceLoadFailed);
            bundle->Finish(false);
        }
        return;
    }
    if (std::dynamic_pointer_cast<TextureRequest>(request)) {
        LoadTexture(*request, path);
        return;
    }
    // A request that is neither bundle nor texture has no loader that would end its `Loading`
    // state, so it is reset before the exception is raised.
    request->SetState(AssetRequestState::Idle);
    Exceptions::Throw(
        std::invalid_argument("Unsupported AssetRequest type: " + request->GetTypeInfo().FullName() + "."));
}

void AssetsResourcesLoader::LoadTexture(AssetRequest& request, const std::string& path)
{
    auto& textureRequest = dynamic_cast<TextureRequest&>(request);
    std::optional<std::vector<std::uint8_t>> bytes;
    // The path is already absolute here, hence `Global`.
    if (!path.empty()) bytes = FileUtility::ReadBinaryFile(path, TargetDirectory::Global);
    if (!bytes) {
        HALVERN_LOG.WarningFormat("Resource \"{0}\" is read as null, please check if file exist.", path);
        request.SetError(std::string(kTextureNotLoaded));
        request.SetStatusCode(Code::ResourceLoadFailed);
        request.Finish(false);
        return;
    }
    // The decoder reads the header first and refuses oversized images before allocating; bytes that are not PNG
    // or JPEG (a 404 page, a GIF) are a failed load, not a blank texture.
    auto texture = std::make_shared<::Engine::Texture2D>(2, 2);
    if (!texture->LoadImage(*bytes)) {
        request.SetError(std::string(kTextureNotLoaded));
        request.SetStatusCode(Code::ResourceLoadFailed);
        request.Finish(false);
        return;
    }
    // Set before `Finish`, which raises `Finished`: a listener must find the texture in place.
    textureRequest.SetLoadedTexture(std::move(texture));
    HALVERN_LOG.InfoFormat("Loaded Texture from path {0}.", path);
    request.SetStatusCode(Code::Success);
    request.Finish(true);
}

::Engine::Routine AssetsResourcesLoader::LoadBundle(std::shared_ptr<BundleRequest> request, std::string path)
{
    // Both parameters are taken by value, because the coroutine goes on after its caller has
    // returned and references could dangle.
    const std::shared_ptr<::Engine::AssetBundleCreateRequest> load = ::Engine::AssetBundle::LoadFromFileAsync(path);
    while (true) {
        // Checked before the shutdown test, so a load that has completed is still delivered while
        // the framework is stopping.
        if (load->isDone()) {
            request->SetBundle(load->assetBundle());
            if (!request->Bundle()) {
                request->SetError(std::string(kBundleNotLoaded));
                request->SetStatusCode(Code::ResourceLoadFailed);
            }
            // The status carries the result: it starts at 0 (`Success`), and a missing bundle has
            // just made it 200, which finishes the request as failed.
            request->Finish(request->StatusCode() == Code::Success);
            co_return;
        }
        if (Core::IsDeinitializing()) {
            // The request gets no bundle on this path, so one the load hands out has to be
            // unloaded here.
            if (auto bundle = load->assetBundle()) bundle->Unload(false);
            request->SetProgress(0);
            request->SetBundle(nullptr);
            request->Finish(request->StatusCode() == Code::Success);
            co_return;
        }
        request->SetProgress(load->progress());
        co_await ::Engine::NextFrame{};
    }
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                              std::string relativeSavePath, std::string url,
                                                              std::uint32_t version, int timeoutMilliseconds)
{
    Download(request, std::move(relativeSavePath), std::move(url), version, timeoutMilliseconds, nullptr);
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(
    const std::shared_ptr<AssetRequest>& request, const Config::AssetsServerConfig& serverConfig,
    const Config::AssetsResource& resource, const std::shared_ptr<Config::AssetsResourceVariant>& variant,
    int timeoutMilliseconds)
{
    std::string url = AssetsUtility::CombineUri(serverConfig.url, variant->serverRelativePath);
    // Without a cache path the request fails with 400 before the variant is marked, so there is
    // nothing to release.
    const std::optional<std::string> savePath = AssetsUtility::GetVariantCachePath(resource, *variant);
    if (!savePath) {
        FailAtOnce(*request, Code::BadWebRequest);
        return;
    }
    // Marked before the download starts, so that an outcome arriving early finds the mark and can
    // clear it.
    variant->DownloadRequest = request;
    Download(request, *savePath, std::move(url), variant->requiredVersion, timeoutMilliseconds, variant);
}

void AssetsResourcesLoader::Download(const std::shared_ptr<AssetRequest>& request, std::string relativeSavePath,
                                     std::string url, std::uint32_t version, int timeoutMilliseconds,
                                     std::shared_ptr<Config::AssetsResourceVariant> variant)
{
    request->SetState(AssetRequestState::Downloading);
    auto download =
        AssetFileDownloadRequest::Create(std::move(url), std::move(relativeSavePath), version, timeoutMilliseconds);
    // Attached before the start, so a cancel made from a progress handler reaches the file
    // download.
    request->SetFileDownloadRequest(download);
    // The variant is held, not the service or its node: an outcome that arrives after the service stopped still
    // releases the variant and touches nothing that is gone.
    auto release = [variant, weakRequest = std::weak_ptr<IAssetRequest>(request)] {
        // Clears the mark only while it still names this request; a newer request that has taken
        // over the variant keeps it.
        if (variant && variant->DownloadRequest == weakRequest.lock()) variant->DownloadRequest = nullptr;
    };
    download->StartDownload(
        [request](float progress) {
            // The end has set the progress to 1, and a late report must not lower it.
            if (!request->IsDone()) request->SetProgress(progress);
        },
        [request, release](const std::shared_ptr<IAssetFileDownloadRequest>& finished) {
            // The variant stays marked until this call returns: a texture is finished by then,
            // while a bundle may still be loading in its routine.
            LoadResourceFromFile(request, finished->DownloadedFileLocation(), TargetDirectory::PersistentDataPath);
            release();
        },
        [request, release](const std::shared_ptr<IAssetFileDownloadRequest>& finished) {
            // Released first, also after a cancel, so that listeners told by `Finish` find the
            // variant free.
            release();
            if (request->IsDone()) return;  // cancelled: the cancel's outcome stands
            // If this text is empty, `Finish` replaces the status set next with `UnknownError`.
            request->SetError(finished->Error());
            request->SetStatusCode(Code::AnalyzeFileDownloaderStatusCode(finished->StatusCode()));
            request->SetState(AssetRequestState::Idle);
            request->Finish(false);
        });
}

}  // namespace Halvern::Assets
