#include "framework/core/web/FileDownloadProcessor.h"

#include "engine/net/Http.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/web/FileDownloadRequest.h"

namespace Halvern::Web {

bool FileDownloadProcessor::CreateRequest(const std::shared_ptr<FileDownloadRequest>& request)
{
    if (!request) {
        Exceptions::Throw(ArgumentError("Given data has to be object type of FileDownloadRequest."));
        return false;
    }
    // The job holds the request until its transfer has ended; an engine shutdown cancels the transfer and waits.
    return ::Engine::Http::RunInBackground([request] { request->RunTransfer(); });
}

}  // namespace Halvern::Web
