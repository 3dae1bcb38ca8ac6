/*
 * Steps the engine until the impression queue is empty or the time is up, and returns the pauses
 * between an answer and the next request. Waiting for a pending answer and stepping idle frames
 * alternate in one loop.
 */
#include "tests/monetization/publisher_sdk/UploadDrain.h"

#include <cstddef>
#include <optional>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/net/Http.h"

namespace LxTests {

std::vector<double> DrainUploads(Engine::TestEngine& engine, const Lx::AdImpressionTracker& tracker,
                                 double frameSeconds, double maxSeconds)
{
    std::vector<double> pauses;
    std::optional<double> answeredAt;
    const double until = Engine::Time::realtimeSinceStartup() + maxSeconds;
    while (Engine::Time::realtimeSinceStartup() < until) {
        if (Engine::Http::PendingCount() > 0) {
            // The first request has no earlier answer, so three requests give two pauses.
            if (answeredAt) pauses.push_back(Engine::Time::realtimeSinceStartup() - *answeredAt);
            // Each answer either takes the record off the queue or counts one more failure.
            const std::size_t queued = tracker.QueuedCount();
            const float failures = tracker.FailCount();
            EXPECT_TRUE(engine.RunUntilWorkers(
                [&] { return tracker.QueuedCount() != queued || tracker.FailCount() != failures; }));
            answeredAt = Engine::Time::realtimeSinceStartup();
            continue;
        }
        // Tested only with no request pending, so an unanswered upload cannot end the drain.
        if (tracker.QueuedCount() == 0) break;
        engine.Step(frameSeconds);
    }
    return pauses;
}

}  // namespace LxTests
