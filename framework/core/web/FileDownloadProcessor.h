#pragma once

#include <memory>

namespace Halvern::Web {

class FileDownloadRequest;

/// Queues file transfers on the shared worker pool (`Engine::WorkerPool::Shared`), where they run side by side.
class FileDownloadProcessor {
public:
    /// Queue the transfer of `request`; return false when the pool takes no more jobs (the process is ending). A
    /// null request passes an `ArgumentError` "Given data has to be object type of FileDownloadRequest." to
    /// `Exceptions::Throw` and returns false. Called by `FileDownloadRequest::StartDownload`. Any thread.
    static bool CreateRequest(const std::shared_ptr<FileDownloadRequest>& request);
};

}  // namespace Halvern::Web
