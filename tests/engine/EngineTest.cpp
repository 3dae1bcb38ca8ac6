#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "tests/support/TempDir.h"

namespace {

// Straight to stderr, where the death test reads it.
void Say(const char* line)
{
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
}

/// Static state first used after the engine started, as a game's caches are: the engine's teardown may touch it.
struct LateState {
    std::string note;
    LateState() = default;
    LateState(const LateState&) = delete;
    LateState& operator=(const LateState&) = delete;
    ~LateState() { Say("late state destroyed"); }
};

LateState& Late()
{
    static LateState state;
    return state;
}

enum class ExitPoint { BeforeFirstFrame, BetweenFrames, InsideUpdate };

/// Reads the application's facts and writes the late state while it is torn down, as game code does.
class Witness final : public Engine::Behaviour {
public:
    ExitPoint exitAt = ExitPoint::BetweenFrames;

protected:
    void Update() override
    {
        if (exitAt == ExitPoint::InsideUpdate) std::exit(0);
    }
    void OnDestroy() override
    {
        Late().note = "destroyed; data was in " + Engine::Application::persistentDataPath();
        Engine::Debug::Log("witness destroyed");
    }
};

[[noreturn]] void RunEngineAndExit(ExitPoint exitAt)
{
    static Engine::TempDir folder;  // made before the engine starts, so removed after it is gone
    Engine::EngineOptions options;
    options.application.dataFolder = folder.Path();
    options.virtualClock = true;
    options.inMemoryPreferences = true;
    Engine::Debug::SetEcho(false);
    (void)Engine::Debug::AddSink([](const Engine::LogEntry& entry) { Say(entry.message.c_str()); });
    Engine::Start(options);
    Late().note = "started";
    Engine::Debug::Log("started");
    Engine::OnShutdown([] {
        Late().note += "; shut down";
        Say("shutdown hooks ran");
    });
    Engine::CreateObject("Witness").AddComponent<Witness>().exitAt = exitAt;
    if (exitAt != ExitPoint::BeforeFirstFrame) {
        for (int frame = 0; frame < 3; ++frame)
            Engine::Tick(1.0 / 60);
    }
    std::exit(0);  // what returning from main does, with the engine still running
}

struct ExitCase {
    const char* name;
    ExitPoint exitAt;
    const char* teardown;  // what stderr shows, in order, before the late state goes
};

void PrintTo(const ExitCase& row, std::ostream* out)
{
    *out << row.name;
}

class EngineExitDeathTest : public testing::TestWithParam<ExitCase> {};

TEST_P(EngineExitDeathTest, TearsTheEngineDownBeforeStaticState)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whose statics are made in program order
    EXPECT_EXIT(RunEngineAndExit(GetParam().exitAt), testing::ExitedWithCode(0), GetParam().teardown);
}

INSTANTIATE_TEST_SUITE_P(Points, EngineExitDeathTest,
                         testing::Values(
                             // No frame ran, so Awake did not either: OnDestroy is not owed.
                             ExitCase{"BeforeFirstFrame", ExitPoint::BeforeFirstFrame,
                                      "^started\nshutdown hooks ran\nlate state destroyed\n$"},
                             ExitCase{"BetweenFrames", ExitPoint::BetweenFrames,
                                      "^started\nwitness destroyed\nshutdown hooks ran\nlate state destroyed\n$"},
                             ExitCase{"InsideUpdate", ExitPoint::InsideUpdate,
                                      "^started\nwitness destroyed\nshutdown hooks ran\nlate state destroyed\n$"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
