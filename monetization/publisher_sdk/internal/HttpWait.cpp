/*
 * Starts the request in the constructor; its callback fills the optional that `KeepWaiting` polls,
 * which ends the wait.
 */
#include "monetization/publisher_sdk/internal/HttpWait.h"

#include <utility>

#include "engine/net/Http.h"

namespace Lx::internal {

HttpWait::HttpWait(Engine::HttpRequest request)
{
    Engine::Http::Send(std::move(request),
                       [answer = response](const Engine::HttpResponse& received) { *answer = received; });
}

}  // namespace Lx::internal
