/*
 * Loads the persistent scene through the real scene manager and checks what its start-up leaves
 * behind: the card singletons, the palette colours and the error log. Tests that need broken or
 * changed content copy the shipped files into a folder of their own and overwrite single files
 * there. The order counts: the content is in place first, then the engine is made, the scene
 * registered and loaded, and three frames run before a check reads a singleton.
 */
#include "game/cards/content/CardSceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scene/SleeveManager.h"
#include "tests/support/Files.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

// A content folder of the test's own, with the shipped card content and remote parameters.
void CopyShipped(const Engine::TestContent& content, const std::filesystem::path& shipped)
{
    // The full set of files, so that a test which then overwrites one or two knows where its
    // errors come from.
    for (const char* file :
         {"Game/remoteParameters.json", "Game/Cards/catalogue.json", "Game/Cards/packs.json", "Game/Cards/balance.json",
          "Game/Cards/cardSets.json", "Game/Cards/achievements.json", "Game/Cards/palette.json"}) {
        content.Write(file, Engine::Slurp(shipped / file));
    }
}

// The persistent game scene as far as the cards go: the remote parameters first, then the card singletons.
void RegisterGameScene()
{
    // Only stores the builder; the managers come into being at LoadScene.
    Engine::SceneManager::RegisterScene("Game", 0, [](Engine::Scene) {
        Engine::CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        Game::CardSceneBuilder::AddManagers();
    });
}

TEST(CardSceneBuilder, AddsTheSingletonsInTheirStartOrderAndKeysSleevesByUniqueId)
{
    Engine::TestEngine engine;
    RegisterGameScene();
    Engine::SceneManager::LoadScene("Game");
    engine.StepFrames(3);
    for (const char* name : {"CardDatabase", "GameBalance", "LevelProgressionManager", "CardGameManager"}) {
        EXPECT_NE(Engine::GameObject::Find(name), nullptr) << name;
    }
    ASSERT_NE(Game::LevelProgressionManager::instance.Get(), nullptr);
    // One level per card set in the shipped content.
    EXPECT_EQ(Game::LevelProgressionManager::instance->levels.size(), 5u);

    Game::SleeveManager& sleeves = engine.CreateObject("Sleeves").AddComponent<Game::SleeveManager>();
    sleeves.sleeves.push_back(std::make_shared<Game::SleeveManager::Sleeve>());
    sleeves.sleeves[0]->cards[0].cardData = Game::CardDatabase::instance->FindCard("Embercub");
    sleeves.OnValidate();
    sleeves.sleeves[0]->cards[0].SetIsAcquired(true);
    // The key ends in the card's uniqueID, flame_01, and not in its name Embercub, so a renamed
    // card keeps its saved sleeve.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SLEEVE 1flame_01"), 1);
}

TEST(CardSceneBuilder, GivesTheDatabaseTheAuthoredPaletteInItsPlaces)
{
    Engine::TestContent content;
    CopyShipped(content, Engine::Resources::ContentRoot());
    // Written before the engine starts, replacing the shipped palette. Three entries are valid and
    // one is not, so the test also shows that a bad colour does not stop the others.
    content.Write("Game/Cards/palette.json", R"({"blueGenOuterColour": "#102030", "redBgColour": "#405060",
        "orangenameColour": "#708090", "blueBgColour": "no colour"})");
    Engine::TestEngine engine;
    RegisterGameScene();
    Engine::SceneManager::LoadScene("Game");
    engine.StepFrames(3);
    const Game::CardDatabase& database = *Game::CardDatabase::instance;
    // Hex pairs are red, green and blue, with full alpha added: #102030 becomes 16, 32, 48, 255.
    EXPECT_EQ(database.FaceColoursOf(Game::cardAltColor::BLUE).genOuter,
              Engine::Color32(0x10, 0x20, 0x30, 255).ToColor());
    EXPECT_EQ(database.FaceColoursOf(Game::cardAltColor::RED).bg, Engine::Color32(0x40, 0x50, 0x60, 255).ToColor());
    EXPECT_EQ(database.FaceColoursOf(Game::cardAltColor::ORANGE).name,
              Engine::Color32(0x70, 0x80, 0x90, 255).ToColor());
    EXPECT_EQ(database.FaceColoursOf(Game::cardAltColor::BLUE).bg, Engine::Color::white);  // reported, shown white
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "Card content: palette \"blueBgColour\": \"no colour\" is not a colour"));
}

TEST(CardContentAtStartUp, IsValidatedAndEachFaultLogged)
{
    const std::filesystem::path shipped = Engine::Resources::ContentRoot();
    Engine::TestContent content;
    CopyShipped(content, shipped);
    // Two kinds of fault: this file parses but breaks a rule, while the next cannot be parsed at
    // all.
    content.Write("Game/Cards/cardSets.json", R"({"cardSets":[]})");
    content.Write("Game/Cards/packs.json", "not json");
    Engine::TestEngine engine;
    RegisterGameScene();
    Engine::SceneManager::LoadScene("Game");
    engine.StepFrames(3);

    const std::vector<std::string> errors = engine.Log().Messages(Engine::LogType::Error);
    // Looks for single messages instead of comparing the whole list, because missing packs set off
    // further faults of their own.
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Card content: resource \"Game/Cards/packs\": JSON parse error: the text is not JSON"),
              errors.end());
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "Card content: card sets: there are 0, and at least 5 are needed"),
        errors.end());
    EXPECT_NE(Game::CardDatabase::instance.Get(), nullptr);  // the game goes on
}

TEST(CardContentAtStartUp, OfTheShippedContentLogsNothing)
{
    Engine::TestEngine engine;
    RegisterGameScene();
    Engine::SceneManager::LoadScene("Game");
    engine.StepFrames(3);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
    ASSERT_NE(Game::CardDatabase::instance.Get(), nullptr);
    // Both the 18 regular and the 9 gold designs.
    EXPECT_EQ(Game::CardDatabase::instance->cards.size(), 27u);
}

}  // namespace
