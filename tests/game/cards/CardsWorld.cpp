/*
 * Sets up the card managers' world for a test in two stages: construction wakes the remote
 * parameters, and `Build` adds the managers and runs one frame. Between the two a test can change
 * parameters or stage preferences. The lookups report a missing entry as a failure that does not
 * stop the test, so callers go on with a null pointer or an added record.
 */
#include "tests/game/cards/CardsWorld.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/runtime/Random.h"
#include "game/cards/content/CardSceneBuilder.h"

namespace GameTests {

namespace {

Game::RemoteParameterManager& MakeParameters(Engine::TestEngine& engine)
{
    // Inactive at first, so that the records are in place before the component wakes on
    // `SetActive(true)`.
    Engine::GameObject& object = engine.CreateObject("RemoteParameterManager", false);
    auto& parameters = object.AddComponent<Game::RemoteParameterManager>();
    parameters.remoteParameters = Game::RemoteParameterManager::LoadRecords();
    object.SetActive(true);
    engine.Step();  // it wakes and publishes itself
    return parameters;
}

}  // namespace

Game::CardContent ShippedContent()
{
    return Game::CardContent::Load();
}

// Members initialise in declaration order: the owned engine, the reference to it, then the
// parameters made in it. Reordering the declarations would dereference an empty `ownEngine`.
CardsWorld::CardsWorld(const Engine::TestEngineOptions& options)
    : ownEngine(std::make_unique<Engine::TestEngine>(options)), engine(*ownEngine), parameters(MakeParameters(engine))
{
}

CardsWorld::CardsWorld(Engine::TestEngine& engine) : engine(engine), parameters(MakeParameters(engine)) {}

void CardsWorld::Build()
{
    Build(ShippedContent());
}

void CardsWorld::Build(const Game::CardContent& content)
{
    Game::CardSceneBuilder::AddManagers(content);
    engine.Step();  // Awake at once, Start in this frame
}

Game::RemoteParameterManager::RemoteParamterConfig& CardsWorld::Record(std::string_view id)
{
    for (auto& record : parameters.remoteParameters) {
        if (record.id == id) return record;
    }
    ADD_FAILURE() << "no remote parameter record " << id;
    // The added record gives the setters something to write to; growing the vector can invalidate
    // references to earlier records.
    return parameters.remoteParameters.emplace_back();
}

void CardsWorld::SetSwitch(std::string_view id, bool on)
{
    Record(id).boolValue = on;
}

void CardsWorld::SetNumber(std::string_view id, float value)
{
    Record(id).floatValue = value;
}

std::shared_ptr<Game::CardMetaData> CardsWorld::Card(std::string_view name) const
{
    std::shared_ptr<Game::CardMetaData> card = Database().FindCard(name);
    EXPECT_NE(card, nullptr) << "no card " << name;
    return card;
}

std::shared_ptr<Game::CardPackMetaData> CardsWorld::Pack(std::string_view id) const
{
    std::shared_ptr<Game::CardPackMetaData> pack = Database().FindPacket(id);
    EXPECT_NE(pack, nullptr) << "no pack " << id;
    return pack;
}

std::shared_ptr<Game::CardInstanceData> CardsWorld::Instance(std::string_view packId, bool shiny, bool firstEdition,
                                                             int valueRarity, int power) const
{
    auto instance = std::make_shared<Game::CardInstanceData>();
    instance->SetPacket(Pack(packId));
    instance->isShiny = shiny;
    instance->isFirstEdition = firstEdition;
    instance->valueRarity = valueRarity;
    instance->power = power;
    return instance;
}

void CardsWorld::Own(std::string_view name, bool shiny, bool firstEdition, int valueRarity)
{
    // The instance comes from the "Starter" pack and has the default power of 1.
    Database().savedCards.list.push_back({std::string(name), Instance("Starter", shiny, firstEdition, valueRarity)});
}

std::shared_ptr<Engine::ScriptedRandom> CardsWorld::Script()
{
    auto script = std::make_shared<Engine::ScriptedRandom>();
    // The source is shared, so the test can go on scripting draws through the returned pointer.
    Engine::Random::SetSource(script);
    return script;
}

}  // namespace GameTests
