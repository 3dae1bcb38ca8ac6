#pragma once

#include <memory>
#include <optional>

#include "engine/CustomWait.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Lx::internal {

/// An HTTP request a routine awaits: made, it sends the request (`Engine::Http::Send`); awaited, it holds the routine
/// until the answer has arrived, which `Response` then gives. Keep it in the routine's own frame and await it by
/// reference. A routine stopped while waiting leaves nothing behind: the answer lands in a slot the request shares.
/// Main thread.
class HttpWait final : public Engine::CustomWait {
public:
    /// Send `request` now.
    explicit HttpWait(Engine::HttpRequest request);

    /// Return true until the answer has arrived.
    bool KeepWaiting() override { return !response->has_value(); }
    /// Return the answer; only once the wait is over.
    [[nodiscard]] const Engine::HttpResponse& Response() const { return **response; }

private:
    std::shared_ptr<std::optional<Engine::HttpResponse>> response =
        std::make_shared<std::optional<Engine::HttpResponse>>();
};

}  // namespace Lx::internal
