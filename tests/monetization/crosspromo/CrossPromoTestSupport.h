#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "framework/core/ErrorText.h"
#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"
#include "monetization/crosspromo/IAd.h"
#include "servers/LoopbackServer.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace CrossPromoTests {

/// How a task ended: its value (true for a task of `void`), or the full text of its error.
template <class T>
struct Outcome {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::optional<std::string> error;
};

/// Step frames (with real time for the HTTP workers) until `task` has completed; return how it ended. A task that
/// never ends fails the test.
template <class T>
Outcome<T> Await(Engine::TestEngine& engine, const Halvern::Tasks::Task<T>& task)
{
    bool ended = false;
    Outcome<T> outcome;
    task.ContinueWith([&](const Halvern::Tasks::Task<T>& done) {
        ended = true;
        if (std::exception_ptr error = done.Exception()) {
            outcome.error = Halvern::FullErrorText(error);
        } else if constexpr (std::is_void_v<T>) {
            outcome.value = true;
        } else {
            outcome.value = done.Result();
        }
    });
    EXPECT_TRUE(engine.RunUntilWorkers([&] { return ended; })) << "the task never completed";
    return outcome;
}

/// Makes the calling thread the framework's main thread and drains the framework's queue every frame of the running
/// engine, as the engine host does, while it lives. Make it after the engine.
class FrameworkMainThread {
public:
    FrameworkMainThread();
    FrameworkMainThread(const FrameworkMainThread&) = delete;
    FrameworkMainThread& operator=(const FrameworkMainThread&) = delete;
    ~FrameworkMainThread();
};

/// Makes `Exceptions::Throw` raise (or only report) while it lives, and only report again afterwards, as before the
/// framework's start.
class ExceptionsSwitch {
public:
    explicit ExceptionsSwitch(bool raise);
    ExceptionsSwitch(const ExceptionsSwitch&) = delete;
    ExceptionsSwitch& operator=(const ExceptionsSwitch&) = delete;
    ~ExceptionsSwitch();
};

/// Show the disposed `ad` twice: with exceptions raised, where the show must raise the disposed error to its caller,
/// then with exceptions only reported, where it must log "Exception has not been thrown! " and the error's text.
void ExpectDisposedShowRefused(Engine::TestEngine& engine, Halvern::CrossPromo::IAd& ad);

/// A test of the cross-promotion code: the framework's and the library's types, a content root whose "Core/config"
/// holds the given "CrossPromo" node and does not start the framework by itself, a loopback server, and a fresh
/// engine whose thread is the framework's main thread, with the framework's queue drained every frame (what the
/// engine host does).
class CrossPromoTest : public testing::Test {
protected:
    CrossPromoTest();

    /// Write the configuration with this "CrossPromo" node (a JSON object; empty: none), exceptions raised or only
    /// reported, and `otherNodes` (top-level members, comma-first: `,"node":{...}`), and make it the framework's.
    void WriteConfig(std::string_view crossPromoNode, bool throwExceptions = true, std::string_view otherNodes = {});

    /// Return an ad with these click, impression and alternative addresses (each a path on the server, an absolute
    /// address, or empty).
    [[nodiscard]] Halvern::CrossPromo::DisplayedAdInfo Ad(const std::string& click, const std::string& impression = {},
                                                          const std::string& alternative = {}) const;
    /// Return a path on the server ("/...") as its address; any other text as it is.
    [[nodiscard]] std::string Resolve(const std::string& text) const;

    Engine::TestContent content;  // before the engine, which stops first
    Servers::LoopbackServer server;
    Engine::TestEngine engine;
    FrameworkMainThread mainThread;
};

}  // namespace CrossPromoTests
