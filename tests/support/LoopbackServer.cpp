#include "tests/support/LoopbackServer.h"

#include <thread>

namespace Engine {

bool LoopbackServerTest::RunUntilWorkers(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    constexpr double kUnboundedVirtualSeconds = 1e9;  // the real-time deadline ends the wait
    engine.RunUntil(
        [&] {
            if (done() || std::chrono::steady_clock::now() >= deadline) return true;
            // Workers need real time to move; the engine's clock is virtual and would race ahead without it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        kUnboundedVirtualSeconds);
    return done();
}

}  // namespace Engine
