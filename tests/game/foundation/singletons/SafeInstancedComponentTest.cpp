/*
 * Checks that a component singleton answers with the one that woke last, and otherwise searches
 * the scenes, inactive objects included.
 */
#include "game/foundation/singletons/SafeInstancedComponent.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

class Catalogue final : public Game::SafeInstancedComponent<Catalogue> {};

TEST(SafeInstancedComponentTest, AComponentPublishesItselfWhenItsObjectWakes)
{
    Engine::TestEngine engine;
    engine.CreateObject("First").AddComponent<Catalogue>();
    engine.Step();
    Catalogue& woken = engine.CreateObject("Second").AddComponent<Catalogue>();
    engine.Step();
    EXPECT_EQ(Catalogue::instance(), &woken);
}

TEST(SafeInstancedComponentTest, WithoutAPublishedOneTheFirstInTheScenesIsFoundInactiveToo)
{
    Engine::TestEngine engine;
    // Asking before one exists also shows that a miss is not remembered: the next call finds the
    // hidden component.
    EXPECT_EQ(Catalogue::instance(), nullptr);
    Catalogue& hidden = engine.CreateObject("Hidden", false).AddComponent<Catalogue>();
    EXPECT_EQ(Catalogue::instance(), &hidden);
    Engine::Destroy(hidden.gameObject());
    // The step lets the destruction take effect.
    engine.Step();
    EXPECT_EQ(Catalogue::instance(), nullptr);
}

}  // namespace
