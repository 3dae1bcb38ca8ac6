#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Engine {

namespace {

// Between two checks of a wait for other threads: short, so that a wait ends soon after its work does.
constexpr std::chrono::milliseconds kWaitPause{1};

}  // namespace

TestEngine::TestEngine() : TestEngine(TestEngineOptions()) {}

TestEngine::TestEngine(const TestEngineOptions& options) : echoBefore(Debug::IsEchoing())
{
    // Quiet by default: tests assert the captured lines. CARDHAUL_TEST_ECHO=1 shows them while debugging.
    const char* echo = std::getenv("CARDHAUL_TEST_ECHO");
    Debug::SetEcho(echo != nullptr && std::string(echo) == "1");
    if (options.dataFolder) {
        dataFolder = *options.dataFolder;
    } else {
        folder.emplace();
        dataFolder = folder->Path();
    }
    EngineOptions engineOptions;
    engineOptions.application.dataFolder = dataFolder;
    engineOptions.application.developmentBuild = options.developmentBuild;
    if (options.version) engineOptions.application.version = *options.version;
    engineOptions.virtualClock = true;
    engineOptions.inMemoryPreferences = !options.filePreferences;
    engineOptions.randomSeed = options.randomSeed;
    Engine::Start(engineOptions);
    Application::SetUrlOpener(urls);  // never launch a browser from a test
}

TestEngine::~TestEngine()
{
    Engine::Shutdown();
    Debug::SetEcho(echoBefore);
}

void TestEngine::Step(double realSeconds)
{
    Engine::Tick(realSeconds);
}

void TestEngine::StepFrames(int frames, double realSeconds)
{
    for (int i = 0; i < frames; ++i)
        Engine::Tick(realSeconds);
}

bool TestEngine::RunUntil(const std::function<bool()>& done, double maxSeconds, double realSeconds)
{
    for (double elapsed = 0; elapsed <= maxSeconds; elapsed += realSeconds) {
        if (done()) return true;
        Engine::Tick(realSeconds);
    }
    return done();
}

bool TestEngine::RunUntilWorkers(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    // The wall-clock wait with a frame after each check: frames deliver what the workers finished.
    return WaitRealtime(
        [&] {
            if (done()) return true;
            Step();
            return false;
        },
        bound);
}

bool TestEngine::WaitRealtime(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kWaitPause);
    }
    return true;
}

GameObject& TestEngine::CreateObject(std::string name, bool active)
{
    return Engine::CreateObject(std::move(name), active);
}

}  // namespace Engine
