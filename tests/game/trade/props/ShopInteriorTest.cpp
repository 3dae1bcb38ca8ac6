/*
 * Checks that ShopInterior shows or hides the shop's decoration according to the card-set
 * parameter, both when it starts and when remote configuration is fetched later. Values travel
 * from the studio framework through RemoteConfigManager, whose fetched event reaches the parameter
 * manager and the interior; a destroyed interior must have left that event.
 */
#include "game/trade/props/ShopInterior.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "tests/game/foundation/StudioFramework.h"

namespace {

using Game::ShopInterior;

// Two pieces of decoration of the shop, and the card-set switch fed from the studio framework (not started yet).
class ShopInteriorTest : public testing::Test {
protected:
    // The list is filled before a frame runs, so the interior finds it when it starts; callers
    // step the engine afterwards.
    ShopInterior& AddInterior()
    {
        auto& interior = engine.CreateObject("ShopInterior").AddComponent<ShopInterior>();
        interior.objectsToDeactiveInLevelmode = {plant, poster};
        return interior;
    }

    // Shown and Hidden are both false when just one piece is active, so a half-done change fails
    // either check.
    [[nodiscard]] bool Shown() const { return plant.activeSelf() && poster.activeSelf(); }
    [[nodiscard]] bool Hidden() const { return !plant.activeSelf() && !poster.activeSelf(); }

    GameTests::StudioFramework framework;
    Engine::TestEngine& engine = framework.Engine();
    // Member order matters: this initialiser uses engine, which in turn refers to framework, so
    // both must be declared above it.
    Game::RemoteParameterManager& parameters = [this]() -> Game::RemoteParameterManager& {
        auto& manager = engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>();
        manager.remoteParameters.push_back({.id = "uselevelProgressionMode",
                                            .firebaseId = "uselevelProgressionMode",
                                            .configType = Game::RemoteParameterManager::ConfigType::BOOL});
        return manager;
    }();
    Engine::GameObject& plant = engine.CreateObject("Plant");
    Engine::GameObject& poster = engine.CreateObject("Poster");
};

TEST_F(ShopInteriorTest, DecorationShowsOutsideCardSetMode)
{
    // One piece starts off, so the test sees it switched on rather than left alone.
    plant.SetActive(false);
    AddInterior();
    engine.Step();
    EXPECT_TRUE(Shown());
}

TEST_F(ShopInteriorTest, CardSetModeHidesTheDecorationWhenItStarts)
{
    parameters.remoteParameters[0].boolValue = true;
    AddInterior();
    engine.Step();
    EXPECT_TRUE(Hidden());
}

TEST_F(ShopInteriorTest, RemoteConfigurationFetchedLaterChecksAgain)
{
    AddInterior();
    engine.Step();
    // With the pieces known to be visible here, the later change to hidden can be put down to the
    // fetch.
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(framework.StartWithRemoteValues({{"uselevelProgressionMode", "true"}}));
    DroskRemoteConfig::RemoteConfigManager::Init();  // the studio's SDK manager does it in the game
    EXPECT_TRUE(Hidden());
}

TEST_F(ShopInteriorTest, AnInteriorDestroyedBeforeTheFetchIsNotCalled)
{
    ShopInterior& interior = AddInterior();
    engine.Step();
    Engine::Destroy(interior.gameObject());
    engine.Step();
    ASSERT_TRUE(framework.StartWithRemoteValues({{"uselevelProgressionMode", "true"}}));
    DroskRemoteConfig::RemoteConfigManager::Init();
    // The fetched value is true, which would hide the pieces if the interior still listened.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(DroskRemoteConfig::RemoteConfigManager::onRemoteConfigFetched().HandlerCount(), 1U)
        << "only the remote parameters' handler is left";
}

}  // namespace
