#pragma once

#include <memory>

namespace Halvern::Web {

class WebRequest;

/// Queues the sends of web requests on the shared worker pool (`Engine::WorkerPool::Shared`).
class RequestProcessor {
public:
    /// Nothing to set up: the pool starts on first use.
    static void Init() {}
    /// Queue the send of `request`; return false when the pool takes no more jobs. A null request logs "The data
    /// used for starting a thread is not of type 'ResponseThreadData'." and returns false. Any thread.
    static bool CreateRequest(const std::shared_ptr<WebRequest>& request);
};

}  // namespace Halvern::Web
