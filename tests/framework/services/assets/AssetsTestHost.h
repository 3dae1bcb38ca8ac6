#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/core/engine_host/EngineHostService.h"
#include "framework/services/assets/AssetsService.h"
#include "servers/AssetServer.h"
#include "servers/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace AssetsTests {

/// A 1 x 1 PNG image.
[[nodiscard]] const std::string& TinyPng();

/// A test of asset downloads against the asset server stand-in: a loopback server with the asset route, and a
/// launch of the engine over a data folder that survives relaunches, with the engine host service bound and the
/// given "CoreAssets" node in "Core/config". The server is built first and destroyed last, so the engine's
/// shutdown never meets a vanished server.
class AssetsServerTest : public testing::Test {
protected:
    /// What a worker-thread wait takes at most: generous, since only a hung transfer comes near it.
    static constexpr std::chrono::milliseconds kWorkerBound = Engine::TestEngine::kWorkerBound;

    AssetsServerTest();
    ~AssetsServerTest() override;

    /// Start an engine over the kept data folder with `coreAssetsNode` (a JSON object, or empty for none) as the
    /// "CoreAssets" node, stopping the running one first; the asset service is not started.
    void Launch(std::string_view coreAssetsNode = {});
    /// Create and start the asset service (throws what its start throws).
    void StartService();
    /// Stop the service and the engine, then launch again over the same data folder with the same node.
    void Relaunch();
    /// Stop the service and the engine (nothing when none runs).
    void Shutdown();
    /// `TestEngine::RunUntilWorkers` on the running engine.
    bool RunUntilWorkers(const std::function<bool()>& done, std::chrono::milliseconds bound = kWorkerBound);

    /// Return the absolute path of a file below the persistent-data folder.
    [[nodiscard]] std::filesystem::path Persistent(std::string_view relative) const;
    /// Write a file below the persistent-data folder, creating its folders.
    void PutPersistent(std::string_view relative, std::string_view bytes) const;
    /// Return the text of a file below the persistent-data folder, or "<missing>".
    [[nodiscard]] std::string ReadPersistent(std::string_view relative) const;
    /// Return the names of the files in a folder below persistent data, sorted; empty when it does not exist.
    [[nodiscard]] std::vector<std::string> FilesIn(std::string_view relative) const;

    Servers::LoopbackServer server;
    Servers::AssetServer assets{server};
    Engine::TestContent content;
    Engine::TempDir data;
    std::string node;
    std::unique_ptr<Engine::TestEngine> engine;
    std::shared_ptr<Halvern::Engine::EngineHostService> host;
    std::shared_ptr<Halvern::Assets::AssetsService> service;
};

}  // namespace AssetsTests
