#include "tests/support/TestEngine.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Engine {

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

GameObject& TestEngine::CreateObject(std::string name, bool active)
{
    return Engine::CreateObject(std::move(name), active);
}

}  // namespace Engine
