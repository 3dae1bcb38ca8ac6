/*
 * Checks that applying a colour scheme reaches the main camera's background, whether the scheme is
 * given directly or drawn from the manager's list, and that an empty list changes nothing but
 * leaves a warning.
 */
#include "game/trade/props/ColorManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/world/Camera.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ColorManager;

class ColorManagerTest : public testing::Test {
protected:
    ColorManagerTest()
    {
        // Tagged before the first frame, so the camera already counts as the main one when the
        // manager runs.
        camera.gameObject().tag = "MainCamera";
        engine.Step();
    }

    Engine::TestEngine engine;
    Engine::Camera& camera = engine.CreateObject("Main Camera").AddComponent<Engine::Camera>();
    ColorManager& colors = engine.CreateObject("ColorManager").AddComponent<ColorManager>();
};

TEST_F(ColorManagerTest, ASchemePaintsTheMainCamerasBackgroundWithItsSky)
{
    const Engine::Color dusk{0.9f, 0.5f, 0.3f, 1.0f};
    colors.ApplyScheme({.groundColor = Engine::Color::black, .skyColor = dusk});
    EXPECT_EQ(camera.backgroundColor, dusk);
}

TEST_F(ColorManagerTest, ARandomSchemeIsOneOfTheList)
{
    const Engine::Color dusk{0.9f, 0.5f, 0.3f, 1.0f};
    // With a single scheme in the list the random choice has one possible result, so it can be
    // compared exactly.
    colors.colorSchemes = {{.skyColor = dusk}};
    colors.ApplyRandomScheme();
    EXPECT_EQ(camera.backgroundColor, dusk);
}

TEST_F(ColorManagerTest, WithoutSchemesTheColoursStay)
{
    const Engine::Color before = camera.backgroundColor;
    colors.ApplyRandomScheme();
    EXPECT_EQ(camera.backgroundColor, before);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning,
                                      "ColorManager has no colour schemes; the colours stay as they are."));
}

}  // namespace
