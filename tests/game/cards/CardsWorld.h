#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/ScriptedRandom.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "tests/support/TestEngine.h"

namespace GameTests {

/// The persistent game scene's card singletons for one test: a fresh engine, a `RemoteParameterManager` with the
/// shipped records, and, once `Build` runs, the four managers of `CardSceneBuilder` with the shipped content (or a
/// test's own), awake and started. Preferences a test stages before `Build` are what the managers load.
class CardsWorld {
public:
    explicit CardsWorld(const Engine::TestEngineOptions& options = {});
    /// Use an engine that someone else owns (the studio framework's).
    explicit CardsWorld(Engine::TestEngine& engine);

    /// Add the managers with the shipped content and run their first frame.
    void Build();
    /// Add the managers with `content` and run their first frame.
    void Build(const Game::CardContent& content);

    [[nodiscard]] Game::CardDatabase& Database() const { return *Game::CardDatabase::instance; }
    [[nodiscard]] Game::GameBalance& Balance() const { return *Game::GameBalance::instance; }
    [[nodiscard]] Game::LevelProgressionManager& Levels() const { return *Game::LevelProgressionManager::instance; }

    /// Set a boolean remote parameter's value.
    void SetSwitch(std::string_view id, bool on);
    /// Set a float remote parameter's value.
    void SetNumber(std::string_view id, float value);

    /// Return the catalogue design of this name; fails the test when there is none.
    [[nodiscard]] std::shared_ptr<Game::CardMetaData> Card(std::string_view name) const;
    /// Return the catalogue pack of this id; fails the test when there is none.
    [[nodiscard]] std::shared_ptr<Game::CardPackMetaData> Pack(std::string_view id) const;
    /// Return a new instance from `packId` with these fields.
    [[nodiscard]] std::shared_ptr<Game::CardInstanceData> Instance(std::string_view packId, bool shiny,
                                                                   bool firstEdition, int valueRarity,
                                                                   int power = 1) const;
    /// Put a card of `name` into the collection, as a pulled card is saved.
    void Own(std::string_view name, bool shiny, bool firstEdition, int valueRarity = 1);

    /// Install a scripted random source for every draw from now on and return it.
    std::shared_ptr<Engine::ScriptedRandom> Script();

private:
    std::unique_ptr<Engine::TestEngine> ownEngine;

public:
    Engine::TestEngine& engine;
    Game::RemoteParameterManager& parameters;

private:
    Game::RemoteParameterManager::RemoteParamterConfig& Record(std::string_view id);
};

/// Return the shipped content, read from the build's content folder.
[[nodiscard]] Game::CardContent ShippedContent();

}  // namespace GameTests
