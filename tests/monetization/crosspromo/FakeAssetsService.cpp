/*
 * Stands in for the download service and lets a test decide when and how each download ends. A
 * request for a cached URL succeeds during the call; any other stays open until Succeed or Fail is
 * called for its URL. One mutex guards the cached, asked and open lists, and callbacks run outside
 * it, so a callback may ask for another download without locking up.
 */
#include "tests/monetization/crosspromo/FakeAssetsService.h"

#include <algorithm>
#include <utility>

namespace CrossPromoTests {

namespace {

using Halvern::Assets::IAssetFileDownloadRequest;

/// A finished download as the manager reads it: its URL and where its file is.
class FinishedDownload final : public IAssetFileDownloadRequest {
public:
    // The member url is declared before path and so is already set when the local path is worked
    // out. It has to be read through this->url, as the parameter of the same name has been moved
    // from by then.
    FinishedDownload(std::string url, bool success, std::string localPath = {})
        : url(std::move(url)),
          path(localPath.empty() ? FakeAssetsService::LocalPathOf(this->url) : std::move(localPath)),
          success(success)
    {
    }

    [[nodiscard]] bool IsDone() const override { return true; }
    [[nodiscard]] bool IsSuccessful() const override { return success; }
    // A success reports 0 and not an HTTP status; a failure reports 400.
    [[nodiscard]] std::int32_t StatusCode() const override { return success ? 0 : 400; }
    void SetStatusCode(std::int32_t) override {}
    [[nodiscard]] std::string Error() const override { return success ? "" : "Scripted failure."; }
    [[nodiscard]] std::string DestinationPath() const override { return path; }
    // A failed download still names its destination, but no file location.
    [[nodiscard]] std::string DownloadedFileLocation() const override { return success ? DestinationPath() : ""; }
    [[nodiscard]] const std::string& FileUrl() const override { return url; }
    // The download is over before this object exists, so starting, stopping and setting a status
    // have nothing to do.
    void StartDownload(ProgressCallback, Callback, Callback) override {}
    void StartDownload() override {}
    void CancelDownload() override {}

private:
    const std::string url;
    const std::string path;
    const bool success;
};

}  // namespace

std::string FakeAssetsService::LocalPathOf(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    return "/cache/" + std::string(scheme == std::string_view::npos ? url : url.substr(scheme + 3));
}

void FakeAssetsService::MarkCached(std::string url, std::optional<std::string> localPath)
{
    const std::lock_guard lock(mutex);
    // The path must be worked out before the URL is moved into the map on the next line. Marking
    // the same URL again replaces its path.
    std::string path = localPath ? std::move(*localPath) : LocalPathOf(url);
    cached.insert_or_assign(std::move(url), std::move(path));
}

// Removes the oldest open download of this URL and hands it over with its callbacks. If a URL was
// asked for twice, each call ends one of the two.
std::optional<FakeAssetsService::Download> FakeAssetsService::TakeOpen(const std::string& url)
{
    const std::lock_guard lock(mutex);
    const auto found = std::find_if(open.begin(), open.end(), [&](const Download& d) { return d.url == url; });
    if (found == open.end()) return std::nullopt;
    Download download = std::move(*found);
    open.erase(found);
    return download;
}

// Returns false if nothing is open for the URL. A different reported URL changes what the finished
// request says, and its local path with it, but not which download ends.
bool FakeAssetsService::Succeed(const std::string& url, const std::optional<std::string>& reportedUrl)
{
    std::optional<Download> download = TakeOpen(url);
    if (!download) return false;
    if (download->succeeded) download->succeeded(std::make_shared<FinishedDownload>(reportedUrl.value_or(url), true));
    return true;
}

// The failure callback gets a failed request, or null when withoutRequest is set, so both forms
// can be tried on the caller.
bool FakeAssetsService::Fail(const std::string& url, bool withoutRequest)
{
    std::optional<Download> download = TakeOpen(url);
    if (!download) return false;
    if (download->failed) download->failed(withoutRequest ? nullptr : std::make_shared<FinishedDownload>(url, false));
    return true;
}

// A copy, so the caller can go through it while further requests come in.
std::vector<std::string> FakeAssetsService::Asked() const
{
    const std::lock_guard lock(mutex);
    return asked;
}

// Counts repeated requests too, whether they were answered from the cache or left open.
std::size_t FakeAssetsService::AskedCount(const std::string& url) const
{
    const std::lock_guard lock(mutex);
    return static_cast<std::size_t>(std::count(asked.begin(), asked.end(), url));
}

std::vector<std::string> FakeAssetsService::Open() const
{
    const std::lock_guard lock(mutex);
    std::vector<std::string> urls;
    for (const Download& download : open)
        urls.push_back(download.url);
    return urls;
}

void FakeAssetsService::DownloadTemporaryResource(std::string url, std::uint32_t, ProgressCallback progressChangedTo,
                                                  DownloadCallback succeeded, DownloadCallback failed)
{
    std::optional<std::string> hit;
    {
        const std::lock_guard lock(mutex);
        // Recorded before the cache is looked at, so hits are counted as well.
        asked.push_back(url);
        if (const auto found = cached.find(url); found != cached.end()) hit = found->second;
        // Only a miss keeps the callbacks; on a hit they must stay unmoved, because they are
        // called below.
        if (!hit) open.push_back({url, std::move(succeeded), std::move(failed)});
    }
    // As the real cache does: outside the service's lock, on the calling thread.
    if (!hit) return;
    // Progress reaches 1 before success is reported, and both happen before this call returns.
    if (progressChangedTo) progressChangedTo(1);
    if (succeeded) succeeded(std::make_shared<FinishedDownload>(url, true, std::move(*hit)));
}

}  // namespace CrossPromoTests
