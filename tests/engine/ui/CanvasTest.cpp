/*
 * Checks the size, order and scale that a canvas takes from its surroundings: from its camera,
 * from the canvas it is nested in, and from the screen size by way of a scaler. The camera and
 * scaler tests set the properties first and then run a frame, and read what that frame leaves
 * behind. The nesting results are read without a frame.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::CanvasScaler;
using Engine::Vector3;

class CanvasTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
};

TEST_F(CanvasTest, ACameraSpaceCanvasFillsTheViewAtItsPlaneDistance)
{
    Engine::Screen::SetResolution(1080, 1920);
    Engine::GameObject& cameraObject = engine.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    canvas.planeDistance = 100;
    engine.Step();

    // The expected view is 60 degrees high, so half its height at distance 100 is 100 * tan(30
    // degrees) = 57.74, and the 1080 by 1920 screen makes half the width 57.74 * 0.5625 = 32.48.
    // Corner 0 is the lower left and corner 2 the upper right.
    const float halfHeight = 100.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    Vector3 corners[4];
    canvas.rectTransform().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -halfWidth, 1e-2f);
    EXPECT_NEAR(corners[0].y, -halfHeight, 1e-2f);
    EXPECT_NEAR(corners[2].x, halfWidth, 1e-2f);
    EXPECT_NEAR(corners[2].y, halfHeight, 1e-2f);
    EXPECT_NEAR(corners[2].z, 100, 1e-3f);
    EXPECT_EQ(canvas.eventCamera(), &camera);
}

TEST_F(CanvasTest, NestedCanvasesFollowTheirRoot)
{
    Engine::GameObject& inner = canvasObject.CreateChild("Inner");
    auto& nested = inner.AddComponent<Engine::Canvas>();
    nested.sortingOrder = 5;
    canvas.sortingOrder = 2;
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(nested.rootCanvas(), &canvas);
    EXPECT_EQ(nested.effectiveSortingOrder(), 2);
    nested.overrideSorting = true;
    EXPECT_EQ(nested.effectiveSortingOrder(), 5);
    // With the outer canvas disabled the nested one has no canvas to follow and counts as a root
    // itself.
    canvas.enabled = false;
    EXPECT_TRUE(nested.isRootCanvas());
}

struct ScaleCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    int screenWidth;
    int screenHeight;
    float expected;
};

class CanvasScalerTest : public testing::TestWithParam<ScaleCase> {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
};

TEST_P(CanvasScalerTest, ScalesWithTheScreenAgainstTheReferenceResolution)
{
    const ScaleCase& row = GetParam();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = row.mode;
    scaler.matchWidthOrHeight = row.match;
    Engine::Screen::SetResolution(row.screenWidth, row.screenHeight);
    engine.Step();
    EXPECT_NEAR(canvas.scaleFactor, row.expected, 1e-4f);
    // The canvas is sized in its own units, so the screen width is divided by the scale: 540 / 0.5
    // gives 1080.
    EXPECT_NEAR(canvas.rectTransform().sizeDelta().x, static_cast<float>(row.screenWidth) / row.expected, 1e-2f);
}

// The ratios of the screen to the 1080 by 1920 reference decide the rows. At 2160 by 1920 they are
// 2 and 1: Expand takes the smaller, Shrink the larger, and a match of 0.5 averages their
// logarithms, 2^0.5 * 1^0.5 = 1.4142, where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTest,
    testing::Values(ScaleCase{"MatchWidth", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 540, 1920, 0.5f},
                    ScaleCase{"MatchHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 540, 1920, 1.0f},
                    ScaleCase{"HalfwayIsLogarithmic", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160,
                              1920, 1.41421356f},
                    ScaleCase{"Expand", CanvasScaler::ScreenMatchMode::Expand, 0, 2160, 1920, 1.0f},
                    ScaleCase{"Shrink", CanvasScaler::ScreenMatchMode::Shrink, 0, 2160, 1920, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
