/*
 * Builds and tears down what the asset tests run on. `Launch` stops whatever runs, writes the
 * config, creates the engine and binds the host service; `StartService` then adds the assets
 * service, and `Shutdown` undoes it all in reverse order. The data folder belongs to the fixture
 * and not to the engine, so files outlast a relaunch.
 */
#include "tests/framework/services/assets/AssetsTestHost.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Application.h"
#include "framework/core/Core.h"
#include "framework/core/CoreSlot.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "tests/support/Files.h"

namespace AssetsTests {

const std::string& TinyPng()
{
    // The length is given because the image contains zero bytes, at which a C string would end.
    static const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
        "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x64\x60\xf8\x5f\x0f\x00\x02\x87"
        "\x01\x80\xeb\x47\xba\x92\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        70);
    return png;
}

AssetsServerTest::AssetsServerTest()
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
}

AssetsServerTest::~AssetsServerTest()
{
    // This runs before the members are destroyed, while the server and the folders still exist.
    Shutdown();
}

void AssetsServerTest::Launch(std::string_view coreAssetsNode)
{
    Shutdown();
    node = std::string(coreAssetsNode);
    std::string config = R"({"servicesFacade":{"initializeCoreAutomatically":false},)"
                         R"("diagnostics":{"throwExceptions":false})";
    if (!node.empty()) config += ",\"CoreAssets\":" + node;
    config += "}";
    content.Write("Core/config.json", config);
    Engine::TestEngineOptions options;
    options.dataFolder = data.Path();
    engine = std::make_unique<Engine::TestEngine>(options);
    // Without this, a relaunch could go on using the config cached by an earlier launch.
    Halvern::Config::ConfigTools::ResetConfigCache();
    Halvern::Utility::ThreadUtility::InstallEngineHooks();
    host = std::make_shared<Halvern::Engine::EngineHostService>();
    host->Initialize();
    Halvern::Core::SetSlot(Halvern::CoreSlot::EngineHost, host);
    engine->Step();  // the first scene: the main thread is recorded
}

void AssetsServerTest::StartService()
{
    service = std::make_shared<Halvern::Assets::AssetsService>();
    service->Initialize();
}

void AssetsServerTest::Relaunch()
{
    // A copy, because `Launch` assigns to `node` and its argument must not be a view into that
    // same string.
    Launch(std::string(node));
}

void AssetsServerTest::Shutdown()
{
    // A test may have stopped the service itself, or its start may have thrown, so only an
    // initialized one is stopped.
    if (service && service->IsInitialized()) service->Deinitialize();
    service.reset();
    if (engine) Halvern::Core::SetSlot(Halvern::CoreSlot::EngineHost, nullptr);
    host.reset();
    engine.reset();
}

bool AssetsServerTest::RunUntilWorkers(const std::function<bool()>& done, std::chrono::milliseconds bound)
{
    return engine->RunUntilWorkers(done, bound);
}

std::filesystem::path AssetsServerTest::Persistent(std::string_view relative) const
{
    // The engine's folders exist only while it runs; never write beside the test binary.
    if (!engine) throw std::logic_error("Persistent data is there only while the engine runs");
    return std::filesystem::path(Engine::Application::persistentDataPath()) / relative;
}

void AssetsServerTest::PutPersistent(std::string_view relative, std::string_view bytes) const
{
    Engine::Put(Persistent(relative), bytes);
}

std::string AssetsServerTest::ReadPersistent(std::string_view relative) const
{
    return Engine::Slurp(Persistent(relative));
}

std::vector<std::string> AssetsServerTest::FilesIn(std::string_view relative) const
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop and does not throw.
    for (const auto& entry : std::filesystem::directory_iterator(Persistent(relative), error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted to compare with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace AssetsTests
