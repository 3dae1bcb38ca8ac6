/*
 * Hands the send of a request to a background worker, where its Process runs.
 */
#include "framework/core/web/RequestProcessor.h"

#include "engine/net/Http.h"
#include "framework/core/Log.h"
#include "framework/core/web/WebRequest.h"

namespace Halvern::Web {

bool RequestProcessor::CreateRequest(const std::shared_ptr<WebRequest>& request)
{
    if (!request) {
        HALVERN_LOG.Error("The data used for starting a thread is not of type 'ResponseThreadData'.");
        return false;
    }
    // The captured shared_ptr keeps the request alive until the job has run, even if the caller
    // drops it.
    return ::Engine::Http::RunInBackground([request] { request->Process(); });
}

}  // namespace Halvern::Web
