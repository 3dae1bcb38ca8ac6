#pragma once

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "servers/LoopbackServer.h"
#include "tests/support/TestEngine.h"

namespace Engine {

/// A test with a scripted loopback HTTP server and a fresh engine, for code whose work runs on worker threads
/// (downloads, web requests) and reaches the main thread through the frame loop.
///
/// The server is built first and destroyed last, so that the engine's shutdown (which cancels the transfers in
/// progress and waits for them) never meets a vanished server.
class LoopbackServerTest : public testing::Test {
protected:
    /// What a worker-thread test waits at most: generous, since only a hung transfer comes near it.
    static constexpr std::chrono::milliseconds kWorkerBound{30'000};

    /// Step frames until `done` holds, giving worker threads real time between frames, for at most `bound` of
    /// real time; return whether it held. `done` is checked before each frame.
    bool RunUntilWorkers(const std::function<bool()>& done, std::chrono::milliseconds bound = kWorkerBound);

    Servers::LoopbackServer server;
    TestEngine engine;
};

}  // namespace Engine
