#pragma once

#include <vector>

#include "monetization/publisher_sdk/AdImpressionTracker.h"
#include "tests/support/TestEngine.h"

namespace LxTests {

/// Run frames of `frameSeconds`, giving the server real time while an upload is in flight, until `tracker` has
/// nothing queued (or `maxSeconds` of virtual real time have passed). Return the pause before each upload after the
/// first, in virtual real seconds from the frame that took the previous answer to the frame that sent the next
/// upload. The tracker's uploads must be the only requests of the engine (`Engine::Http::PendingCount`).
[[nodiscard]] std::vector<double> DrainUploads(Engine::TestEngine& engine, const Lx::AdImpressionTracker& tracker,
                                               double frameSeconds = Engine::TestEngine::kFrameSeconds,
                                               double maxSeconds = 2000.0);

}  // namespace LxTests
