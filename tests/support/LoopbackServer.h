#pragma once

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
    Servers::LoopbackServer server;
    TestEngine engine;
};

}  // namespace Engine
